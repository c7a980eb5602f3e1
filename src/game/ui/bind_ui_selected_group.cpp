/*
 * Turns the state of one item into one of three data-wired events. Select writes the state and
 * hands the item to its group, whose change notification comes back into Refresh through the
 * subscription made in OnStarted. OnDestroyed ends that subscription, because the stored callback
 * captures this.
 */
#include "game/ui/bind_ui_selected_group.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/ui_select_group.h"
#include "game/ui_select_item.h"

namespace ink {

void BindUISelectedGroup::Select() {
  if (!_item || _item->State() == UISelectItemState::locked) return;
  // The state has to be set before UpdateItem, which reads it to decide which other items to
  // demote.
  _item->SetState(UISelectItemState::selected);
  if (UISelectGroup* group = _item->Group()) group->UpdateItem(_item);
}

void BindUISelectedGroup::Refresh() {
  if (!_item) return;
  switch (_item->State()) {
    case UISelectItemState::selected:
      onSelected.Invoke();
      break;
    case UISelectItemState::locked:
      onLocked.Invoke();
      break;
    default:
      onDeselected.Invoke();
      break;
  }
}

void BindUISelectedGroup::OnStarted() {
  if (!_item) {
    Log::Error("BindUISelectedGroup on " + Object().Name() + " has no item");
    return;
  }
  Refresh();
  // Refresh is virtual, so this callback also reaches a subclass's override. An item without a
  // group is shown once here and gets no subscription.
  if (UISelectGroup* group = _item->Group())
    subscription_ = group->Subscribe([this] { Refresh(); });
}

void BindUISelectedGroup::OnDestroyed() {
  if (subscription_ && _item && _item->Group()) _item->Group()->Unsubscribe(subscription_);
  subscription_ = 0;
}

void BindUISelectedGroup::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAsset(f, "_item", _item);
  f.Field("onSelected", onSelected);
  f.Field("onDeselected", onDeselected);
  f.Field("onLocked", onLocked);
}

INK_TYPE(BindUISelectedGroup, Component) {
  b.Method("Select", &BindUISelectedGroup::Select);
}

}  // namespace ink
