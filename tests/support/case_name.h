#pragma once
// Names for the cases of parameterised suites, so ctest and a failing line say which case broke.

#include <string>
#include <string_view>

namespace test {

/// Turns free text ("-2,5", "1E+07", "a b") into a case name gtest accepts (letters, digits and
/// '_'): signs are spelt out, every other mark becomes '_'.
inline std::string CaseName(std::string_view text) {
  std::string out;
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      out += c;
    } else if (c == '-') {
      out += "Minus";
    } else if (c == '+') {
      out += "Plus";
    } else if (out.empty() || out.back() != '_') {
      out += '_';
    }
  }
  return out.empty() ? "Empty" : out;
}

/// Name generator for tables whose rows carry a `name`.
struct ByName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace test
