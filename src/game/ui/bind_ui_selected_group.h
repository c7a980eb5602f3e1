#pragma once
// Shows the state of one item of a select group through three data-wired events, refreshed at
// start and on every change of the item's group; Select picks the item unless it is locked.

#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace ink {

class UISelectItem;

class BindUISelectedGroup : public Component {
  INK_OBJECT(BindUISelectedGroup, Component)
 public:
  UISelectItem* _item = nullptr;
  BoundEvent onSelected;
  BoundEvent onDeselected;
  BoundEvent onLocked;

  /// Selects the bound item (and saves its group) unless it is locked; selecting the selected
  /// item raises the group's change and saves again.
  void Select();

  void Serialize(Fields& f) override;

 protected:
  /// Raises the event of the item's current state.
  virtual void Refresh();
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  int subscription_ = 0;
};

}  // namespace ink
