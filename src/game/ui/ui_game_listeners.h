#pragma once
// The in-level screen's actions: restart (with its Fail event and interstitial), close, and the
// tip bought with a rewarded ad. Main thread only.

#include "framework/ui_listener.h"

namespace ink {

class UIGameListeners : public UIListener<UIGameListeners> {
  INK_OBJECT(UIGameListeners, Component)
 public:
  /// Fail progression event for the counter, state Draw, an interstitial request at
  /// "restart_level" (never waited for), then the level load.
  void RestartLevel();
  /// GameContent.Clear.
  void CloseGameplay();
  /// Rewarded ad at "show_tip"; the reward sends the design event "ShowTip" and shows the tip.
  void ShowTip();
};

}  // namespace ink
