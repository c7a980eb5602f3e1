#pragma once
// The variables package's enumerations for conditions on a variable: which kind of variable, and
// how numbers and texts compare. Their value names are used as text (in data and in save keys),
// spelled exactly so.

#include <string>
#include <vector>

namespace ink {

enum class VariableKind { None = 0, Bool = 1, Int = 2, Float = 3, String = 4 };
enum class NumberComparison {
  EqualTo = 0,
  LessThan = 1,
  LessThanOrEqualTo = 2,
  GreaterThanOrEqualTo = 3,
  GreaterThan = 4
};
enum class TextComparison { EqualTo = 0, Contains = 1, StartsWith = 2, EndsWith = 3 };

/// Value names by number, for Fields::Enum and for text.
const std::vector<std::string>& VariableKindNames();
const std::vector<std::string>& NumberComparisonNames();
const std::vector<std::string>& TextComparisonNames();

/// The name of value `value` in `names`, or its decimal digits when it has none.
std::string EnumText(const std::vector<std::string>& names, int value);

}  // namespace ink
