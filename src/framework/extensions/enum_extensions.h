#pragma once
// The name of an enumeration value, from the table of names its type declares.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ink {

using EnumNameTable = std::vector<std::pair<int, const char*>>;

class EnumExtensions {
 public:
  /// The value's own name; nothing for a number without a name of its own (a flag combination).
  static std::optional<std::string> Name(int value, const EnumNameTable& names) {
    for (auto& [v, n] : names)
      if (v == value) return std::string(n);
    return std::nullopt;
  }
};

}  // namespace ink
