#include "framework/extensions/app_string_extensions.h"

#include <cctype>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/utf8.h"

namespace ink {
namespace {

// Removes the occurrences that the text holds, scanning it once from the left: a removal that
// brings two pieces together never makes a new occurrence that is removed too.
std::string RemoveAll(const std::string& s, const std::string& what) {
  std::string out;
  size_t from = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, from)) {
    out.append(s, from, at - from);
    from = at + what.size();
  }
  out.append(s, from, std::string::npos);
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The pair of characters at `at` read as a hexadecimal byte; white space around its digits is
// allowed (" F" is 15).
int Pair(const std::vector<std::string_view>& chars, size_t at) {
  std::string p = std::string(chars[at]) + std::string(chars[at + 1]);
  size_t b = 0, e = p.size();
  while (b < e && std::isspace(static_cast<unsigned char>(p[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(p[e - 1]))) --e;
  if (b == e) throw std::invalid_argument("'" + p + "' is not a hexadecimal number");
  int v = 0;
  for (size_t i = b; i < e; ++i) {
    int d = HexDigit(p[i]);
    if (d < 0) throw std::invalid_argument("'" + p + "' is not a hexadecimal number");
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

Color AppStringExtensions::HexToColor(const std::optional<std::string>& hex) {
  if (!hex) throw std::invalid_argument("HexToColor needs a text");
  std::string s = RemoveAll(RemoveAll(*hex, "0x"), "#");
  // Places and lengths count characters, not bytes: "FF8000\u00e9" has 7 and no alpha.
  std::vector<std::string_view> chars = Utf8Characters(s);
  if (chars.size() < 6) throw std::invalid_argument("'" + *hex + "' has fewer than 6 digits");
  int r = Pair(chars, 0), g = Pair(chars, 2), b = Pair(chars, 4);
  int a = chars.size() == 8 ? Pair(chars, 6) : 255;
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace ink
