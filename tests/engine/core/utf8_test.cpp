// Text cut into characters: one piece per code point, whatever its length in bytes.

#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace ink {
namespace {

TEST(Utf8Characters, OnePiecePerCodePointAndPerIllFormedPart) {
  using Pieces = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    Pieces pieces;
  };
  const Case cases[] = {
      {"", {}},
      {"ab", {"a", "b"}},
      {"a\u00e9\u20ac\U0001F600", {"a", "\u00e9", "\u20ac", "\U0001F600"}},
      {"a\xff"
       "b",
       {"a", "\xff", "b"}},  // a stray byte
      {"\xe2\x82"
       "a",
       {"\xe2\x82", "a"}},  // a cut sequence
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Characters(c.text), c.pieces) << c.text;
}

}  // namespace
}  // namespace ink
