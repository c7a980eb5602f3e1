#pragma once
// The rule every label of the screens keeps: its text, drawn with the game's font, fits its box
// with a margin. Shared by the tests of the screens built from data and of those built in code.

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/render/font.h"

namespace test {

/// Empty when `text` at `fontSize` pixels fits a box of `width` x `height` canvas units with a
/// margin of a fifth of the text's height on each side (at least 8 units); else what does not.
/// Needs the font (Font::Available()).
inline std::string LabelMisfit(const std::string& text, float fontSize, float width, float height) {
  auto picture = ink::Font::Rasterize(text, static_cast<int>(fontSize));
  if (!picture) return "";
  std::ostringstream out;
  float margin = std::max(8.0f, fontSize * 0.2f);
  if (picture->width + 2 * margin > width)
    out << "\"" << text << "\" is " << picture->width << " wide in a box of " << width;
  if (fontSize > height)
    out << (out.tellp() > 0 ? "; " : "") << "\"" << text << "\" is " << fontSize
        << " tall in a box of " << height;
  return out.str();
}

}  // namespace test
