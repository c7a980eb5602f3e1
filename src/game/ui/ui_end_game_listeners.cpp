#include "game/ui/ui_end_game_listeners.h"

#include "engine/core/random.h"
#include "engine/ui/popup.h"
#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "game/level.h"
#include "game/ui/ui_global_listeners.h"
#include "sdk/mediation.h"

namespace ink {
namespace {

DataGetter& Registry() {
  return *Singleton<DataGetter>::Instance();
}

}  // namespace

void UIEndGameListeners::Next() {
  Popup::HideAll();
  IntVariable* level = Registry().GetGettable<IntVariable>("CurrentLevel");
  if (level) level->SetValue(level->GetValue() + 1);
  Singleton<UIGlobalListeners>::Instance()->LoadLevel();
}

void UIEndGameListeners::TryAgain() {
  Popup::HideAll();
  Singleton<UIGlobalListeners>::Instance()->LoadLevel();
}

void UIEndGameListeners::Skip() {
  // The reward acts on the state of its own moment, through whichever listener is registered.
  sdk::Mediation::ShowRewardedVideoAd("skip_level",
                                      [] { Singleton<UIEndGameListeners>::Instance()->Next(); });
}

void UIEndGameListeners::CoinsReward() {
  sdk::Mediation::ShowRewardedVideoAd("end_game_coins_reward", [] {
    IntVariable* coins = Registry().GetGettable<IntVariable>("Coins");
    if (!coins) return;
    coins->SetValue(coins->GetValue() + Random::Range(20, 100));
    Singleton<UIEndGameListeners>::Instance()->Next();
  });
}

void UIEndGameListeners::OnVictory() {
  IntVariable* counter = Registry().GetGettable<IntVariable>("CurrentLevel");
  IntVariable* stars = Registry().GetGettable<IntVariable>("GameStars");
  if (!counter || !stars) return;
  for (Level* level : Registry().GetAll<Level>()) {
    if (level->number != counter->GetValue()) continue;
    // Until the level screen has loaded it, the best in memory is -1 whatever the store holds;
    // comparing with that would let a weaker run overwrite a better stored best.
    if (level->StarsGet < 0) level->Load();
    if (stars->GetValue() > level->StarsGet) {
      level->StarsGet = stars->GetValue();
      level->Save();
    }
    return;
  }
}

INK_TYPE(UIEndGameListeners, Component) {
  b.Method("Next", &UIEndGameListeners::Next);
  b.Method("TryAgain", &UIEndGameListeners::TryAgain);
  b.Method("Skip", &UIEndGameListeners::Skip);
  b.Method("CoinsReward", &UIEndGameListeners::CoinsReward);
  b.Method("OnVictory", &UIEndGameListeners::OnVictory);
}

}  // namespace ink
