/*
 * Passes the in-level buttons on to the game content, the shared listeners and the ad and
 * analytics services. It keeps no state and looks up each singleton at the time of the call.
 */
#include "game/ui/ui_game_listeners.h"

#include "engine/core/culture.h"
#include "game/game_content.h"
#include "game/ui/ui_global_listeners.h"
#include "sdk/analytics.h"
#include "sdk/mediation.h"

namespace ink {

void UIGameListeners::RestartLevel() {
  GameContent* game = Singleton<GameContent>::Instance();
  // The failed attempt is reported before the state change and the reload; for level 7 the event
  // names "Level7".
  int n = game->CurrentLevelNumber();
  sdk::Analytics::TrackProgressionEvent(sdk::ProgressionStatus::Fail, "Levels",
                                        "Level" + Culture::Integer(n));
  game->SetGameState(GameStateType::Draw);
  sdk::Mediation::ShowInterstitialAd("restart_level");
  Singleton<UIGlobalListeners>::Instance()->LoadLevel();
}

void UIGameListeners::CloseGameplay() {
  Singleton<GameContent>::Instance()->Clear();
}

void UIGameListeners::ShowTip() {
  // The callback captures nothing and looks up the content when the reward arrives, so it does not
  // depend on this listener still existing.
  sdk::Mediation::ShowRewardedVideoAd("show_tip", [] {
    sdk::Analytics::TrackDesignEvent("ShowTip");
    Singleton<GameContent>::Instance()->ShowTip(false);
  });
}

INK_TYPE(UIGameListeners, Component) {
  b.Method("RestartLevel", &UIGameListeners::RestartLevel);
  b.Method("CloseGameplay", &UIGameListeners::CloseGameplay);
  b.Method("ShowTip", &UIGameListeners::ShowTip);
}

}  // namespace ink
