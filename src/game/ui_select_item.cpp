#include "game/ui_select_item.h"

namespace ink {

INK_TYPE(UISelectItem, Asset) {}

const std::vector<std::string>& UISelectItemStateNames() {
  static const std::vector<std::string> names = {"locked", "unlocked", "selected"};
  return names;
}

bool IsUISelectItemState(long long value) {
  return value >= 0 && value <= 2;
}

void UISelectItem::Serialize(Fields& f) {
  Super::Serialize(f);
  int state = static_cast<int>(_state);
  f.Enum("_state", state, UISelectItemStateNames());
  _state = static_cast<UISelectItemState>(state);
  // A device without saved data starts from the initial state; data may also carry a runtime
  // state of its own, as an authored asset does.
  int temp = state;
  f.Enum("_tempState", temp, UISelectItemStateNames());
  _tempState = static_cast<UISelectItemState>(temp);
}

}  // namespace ink
