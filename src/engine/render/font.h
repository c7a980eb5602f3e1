#pragma once
// Text pictures from the packaged font (DejaVu Sans, through SDL2_ttf). Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace ink {

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  /// The font file used from now on (clears what was cached).
  static void SetPath(std::string path);
  /// One line of white text on transparent pixels; null when the font cannot be read (logged
  /// once) or the text is empty. Recent pictures are cached.
  static std::shared_ptr<const Image> Rasterize(std::string_view utf8, int pixelSize);
  /// Whether the font file could be opened.
  static bool Available();
  /// Closes the font and drops the cache (at exit, or between tests).
  static void Shutdown();
};

}  // namespace ink
