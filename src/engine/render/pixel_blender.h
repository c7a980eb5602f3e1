#pragma once
// Blending straight into a picture in memory (ARGB8888 rows, SDL's layout). SDL's software
// renderer blends a see-through block or a tinted picture through general per-pixel code with
// a large cost per call, and a frame blends hundreds of small pictures (wind streaks, smooth
// shapes' edges, text) and a few large see-through panels; these loops do the same arithmetic
// in one pass with nothing set up per call.

#include <cstdint>

#include "engine/render/image.h"

namespace ink {

class PixelBlender {
 public:
  /// Blends into `pixels` (not owned), width x height ARGB8888 pixels, `pitch` bytes a row.
  PixelBlender(void* pixels, int width, int height, int pitch)
      : pixels_(static_cast<std::uint8_t*>(pixels)),
        width_(width),
        height_(height),
        pitch_(pitch) {}

  bool Valid() const { return pixels_ != nullptr && width_ > 0 && height_ > 0; }
  /// A box of pixels (rows from the top) blended with `rgba` (straight alpha; 255: replaced);
  /// the part off the target is left out.
  void FillRect(int x, int y, int w, int h, const std::uint8_t rgba[4]);
  /// The part of `picture` at (sx, sy), w x h pixels, blended at (dx, dy) with its texels
  /// multiplied by `rgba`. The part off either picture is left out.
  void Blend(const Image& picture, int sx, int sy, int w, int h, int dx, int dy,
             const std::uint8_t rgba[4]);

 private:
  /// Narrows a w x h box at (dx, dy) on the target, and its source at (sx, sy) alike, to the
  /// target; false when nothing is left.
  bool Clip(int& sx, int& sy, int& w, int& h, int& dx, int& dy) const;

  std::uint8_t* pixels_;
  int width_;
  int height_;
  int pitch_;
};

}  // namespace ink
