#pragma once
// One selectable item of a select group (the skins derive from it). Its runtime state starts
// from the state set in data and is restored from the save store by its group.
//
// In data: {"name": "SkinCat", "type": "PlayerSkin", "fields": {"_state": "selected", ...}}

#include "engine/core/asset.h"
#include "game/ui_select_item_state.h"

namespace ink {

class UISelectGroup;

class UISelectItem : public Asset {
  INK_OBJECT(UISelectItem, Asset)
 public:
  /// The runtime state; setting it changes nothing else (the group's UpdateItem applies it).
  UISelectItemState State() const { return _tempState; }
  void SetState(UISelectItemState state) { _tempState = state; }
  /// The group whose list holds this item (set when the group is loaded).
  UISelectGroup* Group() const { return _group; }
  void SetGroup(UISelectGroup* group) { _group = group; }

  void Serialize(Fields& f) override;

 private:
  UISelectItemState _state = UISelectItemState::locked;
  UISelectItemState _tempState = UISelectItemState::locked;
  UISelectGroup* _group = nullptr;
};

}  // namespace ink
