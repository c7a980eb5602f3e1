#pragma once
// The three states of a selectable item; their numbers are what the save store keeps.

#include <string>
#include <vector>

namespace ink {

enum class UISelectItemState : int { locked = 0, unlocked = 1, selected = 2 };

/// The value names in number order, as data files write them.
const std::vector<std::string>& UISelectItemStateNames();
/// Whether a stored number is one of the three states.
bool IsUISelectItemState(long long value);

}  // namespace ink
