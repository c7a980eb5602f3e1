/*
 * Gives the screens one shared way to load a level and to earn coins from an ad. Other listeners
 * and the level cards reach LoadLevel through the singleton, and it hands straight on to the game
 * content.
 */
#include "game/ui/ui_global_listeners.h"

#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "game/game_content.h"
#include "sdk/analytics.h"
#include "sdk/mediation.h"

namespace ink {

void UIGlobalListeners::LoadLevel() {
  Singleton<GameContent>::Instance()->LoadLevel();
}

void UIGlobalListeners::Coins50Reward() {
  // The balance is read inside the callback, so coins gained or spent while the ad runs still
  // count: 120 at the moment of the reward becomes 170.
  sdk::Mediation::ShowRewardedVideoAd("more_50_coins", [] {
    sdk::Analytics::TrackDesignEvent("Coins50Reward");
    sdk::Analytics::TrackResourceEvent(sdk::ResourceFlowType::Source, "Coins", 50, "Reward",
                                       "Coins50Reward");
    // The events go out even when the content has no coin balance.
    if (auto* coins = Singleton<DataGetter>::Instance()->GetGettable<IntVariable>("Coins"))
      coins->SetValue(coins->GetValue() + 50);
  });
}

INK_TYPE(UIGlobalListeners, Component) {
  b.Method("LoadLevel", &UIGlobalListeners::LoadLevel);
  b.Method("Coins50Reward", &UIGlobalListeners::Coins50Reward);
}

}  // namespace ink
