#pragma once
// The screen actions shared by every screen: loading the level of the counter and the 50-coin
// reward of a rewarded ad. Reached by signals "UIGlobalListeners"/<method> and by bound
// controls. Main thread only.

#include "framework/ui_listener.h"

namespace ink {

class UIGlobalListeners : public UIListener<UIGlobalListeners> {
  INK_OBJECT(UIGlobalListeners, Component)
 public:
  /// GameContent.LoadLevel: clear now, build the counter's level in the next frame.
  void LoadLevel();
  /// Asks for a rewarded ad at "more_50_coins"; when the reward is earned, the design event
  /// "Coins50Reward", the Source resource event of 50 "Coins", then "Coins" + 50.
  void Coins50Reward();
};

}  // namespace ink
