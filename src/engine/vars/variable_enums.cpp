/*
 * Supplies the text names of the condition enums and turns a number into its name.
 */
#include "engine/vars/variable_enums.h"

#include "engine/core/culture.h"

namespace ink {

const std::vector<std::string>& VariableKindNames() {
  // Position is the enum's number, so the order must match VariableKind: index 2 is Int.
  static const std::vector<std::string> names = {"None", "Bool", "Int", "Float", "String"};
  return names;
}

const std::vector<std::string>& NumberComparisonNames() {
  static const std::vector<std::string> names = {"EqualTo", "LessThan", "LessThanOrEqualTo",
                                                 "GreaterThanOrEqualTo", "GreaterThan"};
  return names;
}

const std::vector<std::string>& TextComparisonNames() {
  static const std::vector<std::string> names = {"EqualTo", "Contains", "StartsWith", "EndsWith"};
  return names;
}

std::string EnumText(const std::vector<std::string>& names, int value) {
  // A negative number or one past the end has no name: 4 with the four text comparisons falls
  // through to the digits.
  if (value >= 0 && value < static_cast<int>(names.size())) return names[value];
  return Culture::Integer(value);
}

}  // namespace ink
