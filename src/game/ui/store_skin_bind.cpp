/*
 * Adds the skin's picture to the state events of the base class, whose start and group
 * subscription both reach this override of Refresh.
 */
#include "game/ui/store_skin_bind.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "game/player_skin.h"

namespace ink {

void StoreSkinBind::Refresh() {
  BindUISelectedGroup::Refresh();
  // A null _item passes through the base call without an event and casts to null here, so an empty
  // binding and a non-skin item end in the same error.
  auto* skin = dynamic_cast<PlayerSkin*>(_item);
  if (!skin) {
    Log::Error("StoreSkinBind is bound to " + std::string(_item ? _item->Name() : "nothing") +
               ", which is not a skin");
    return;
  }
  onSkin.Invoke(Value(Ref<EngineObject>(skin->StoreImage)));
}

void StoreSkinBind::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("onSkin", onSkin);
}

INK_TYPE(StoreSkinBind, BindUISelectedGroup) {}

}  // namespace ink
