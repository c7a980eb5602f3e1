#pragma once
// A store card: the state events of its skin, then its store picture through onSkin (with the
// sprite as argument), at start and on every change of the skin group.

#include "game/ui/bind_ui_selected_group.h"

namespace ink {

class StoreSkinBind : public BindUISelectedGroup {
  INK_OBJECT(StoreSkinBind, BindUISelectedGroup)
 public:
  BoundEvent onSkin;
  void Serialize(Fields& f) override;

 protected:
  void Refresh() override;
};

}  // namespace ink
