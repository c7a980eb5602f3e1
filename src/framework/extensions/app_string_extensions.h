#pragma once
// Colour texts.

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace ink {

class AppStringExtensions {
 public:
  /// "#RRGGBB", "RRGGBBAA", "0xRRGGBB"...: every "0x" then every "#" is removed; pairs 0-1,
  /// 2-3, 4-5 give r, g, b; 6-7 give alpha when exactly 8 characters remain, else alpha is 1.
  /// Throws std::invalid_argument on an absent text, fewer than 6 characters or a bad pair.
  static Color HexToColor(const std::optional<std::string>& hex);
};

}  // namespace ink
