/*
 * Builds the store cards once at start from the items of "SkinGroup"; a missing template or group
 * logs one shared error and leaves the store without cards.
 */
#include "game/ui/ui_store_cards_creator.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/data/template.h"
#include "framework/data_getter.h"
#include "game/ui/store_skin_bind.h"
#include "game/ui_select_group.h"

namespace ink {

void UIStoreCardsCreator::OnStarted() {
  auto* group = Singleton<DataGetter>::Instance()->GetGettable<UISelectGroup>("SkinGroup");
  if (!cardTemplate || !group) {
    Log::Error("UIStoreCardsCreator on " + Object().Name() +
               " needs a card template and the skins");
    return;
  }
  for (UISelectItem* item : group->Items()) {
    // Null entries get no card: skin, null, skin gives two cards.
    if (!item) continue;
    SceneObject* card = Instantiate(*cardTemplate, &Object());
    // Kept off until _item is set, because the bind shows its item's state at start.
    card->SetActive(false);
    card->SetName(item->Name());
    if (auto* bind = card->GetComponent<StoreSkinBind>()) bind->_item = item;
    card->SetActive(true);
  }
}

void UIStoreCardsCreator::Serialize(Fields& f) {
  Super::Serialize(f);
  f.TemplateRef("cardTemplate", cardTemplate);
}

INK_TYPE(UIStoreCardsCreator, Component) {}

}  // namespace ink
