#pragma once
// Integer and float helpers.

#include <string>

namespace ink {

class AppIntExtensions {
 public:
  /// Decimal text with a "0" in front when the number is 9 or less: 7 -> "07", -5 -> "0-5".
  static std::string IntToTwoDigits(int number);
  /// 0 <= r < number from the shared random source (number >= 1; 0 otherwise).
  static int Random(int number);
  /// Between 0 and number (either sign), both included, from the shared random source.
  static float Random(float number);
};

}  // namespace ink
