#pragma once
// The end popup's actions: next level, try again, skip by a rewarded ad, a coin reward by a
// rewarded ad, and storing the best stars of a won level. Main thread only.

#include "framework/ui_listener.h"

namespace ink {

class UIEndGameListeners : public UIListener<UIEndGameListeners> {
  INK_OBJECT(UIEndGameListeners, Component)
 public:
  /// Hides every visible popup, adds 1 to "CurrentLevel" and loads the level.
  void Next();
  /// Hides every visible popup and loads the same level again.
  void TryAgain();
  /// Rewarded ad at "skip_level"; the reward moves on as Next does (no stars stored).
  void Skip();
  /// Rewarded ad at "end_game_coins_reward"; the reward adds 20..99 to "Coins", then Next.
  void CoinsReward();
  /// Stores "GameStars" as the best of the level numbered like the counter when it beats it
  /// (the stored best is read first when this run has not loaded it yet).
  void OnVictory();
};

}  // namespace ink
