/*
 * Sells a random locked skin for coins. UnlockRandom makes its checks of balance, group and locked
 * items before it changes anything, so an early return costs the player nothing. After that it
 * changes the item, lets the group notify and save, publishes the picture, charges and reports.
 * The popup comes last, when the picture variable has already been written.
 */
#include "game/ui/store_listeners.h"

#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/ui/popup.h"
#include "engine/ui/popup_link.h"
#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "game/player_skin.h"
#include "game/ui_select_group.h"
#include "sdk/analytics.h"

namespace ink {

void StoreListeners::UnlockRandom() {
  DataGetter& registry = *Singleton<DataGetter>::Instance();
  IntVariable* coins = registry.GetGettable<IntVariable>("Coins");
  // A balance of 299 stops here; 300 passes and ends at 0.
  if (!coins || coins->GetValue() < kPrice) return;
  SpriteVariable* picture = registry.GetGettable<SpriteVariable>("NewSkinSprite");
  UISelectGroup* skins = registry.GetGettable<UISelectGroup>("SkinGroup");
  if (!skins) return;
  std::vector<UISelectItem*> locked = skins->GetItemsByState(UISelectItemState::locked);
  if (locked.empty()) return;
  // The upper bound is exclusive, so three locked skins give an index from 0 to 2. The empty list
  // was ruled out above.
  UISelectItem* item = locked[Random::Range(0, static_cast<int>(locked.size()))];
  item->SetState(UISelectItemState::unlocked);
  // UpdateItem must follow SetState, since it acts on the item's new state. An item that knows no
  // group falls back to the group it was found in.
  if (UISelectGroup* group = item->Group() ? item->Group() : skins) group->UpdateItem(item);
  auto* skin = dynamic_cast<PlayerSkin*>(item);
  // A skin without a store picture clears the variable: the popup never shows the last one's.
  if (picture && skin) picture->SetValue(skin->StoreImage ? skin->StoreImage->Name() : "");
  coins->SetValue(coins->GetValue() - kPrice);
  sdk::Analytics::TrackDesignEvent("UnlockRandom");
  sdk::Analytics::TrackResourceEvent(sdk::ResourceFlowType::Sink, "Coins", kPrice, "UnlockRandom",
                                     "UnlockRandom");
  if (auto* link = registry.GetGettable<PopupLink>("NewSkinPopUp"))
    Popup::CreateAndShow(link->TemplateName);
}

INK_TYPE(StoreListeners, Component) {
  b.Method("UnlockRandom", &StoreListeners::UnlockRandom);
}

}  // namespace ink
