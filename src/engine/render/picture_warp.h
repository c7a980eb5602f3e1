#pragma once
// A picture laid on a slanted parallelogram (a turned character of bent text), resampled into
// an upright picture of whole pixels. Drawing the slanted picture through triangles would take
// the nearest texel for each pixel, and the soft edges of a glyph would come out ragged; here
// each pixel blends the four texels around its centre, so edges fade over a pixel as they do
// in an upright copy.

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace ink {

struct WarpedPicture {
  Image image;  // upright, rows from the top down
  Vec2 origin;  // the whole-pixel corner of its bottom-left pixel (y up)

  /// `picture` with its bottom-left, top-left, top-right and bottom-right corners at
  /// `corners` (pixels, y up; the four make a parallelogram, corners[2] is not read), covering
  /// every pixel that it touches. Each pixel averages `samples` x `samples` points spread over
  /// it: a picture made at that many times the size it is shown keeps its sharpness. A picture
  /// of no size, or corners of no area, give an empty one.
  static WarpedPicture Of(const Image& picture, const Vec2 corners[4], int samples = 1);
};

}  // namespace ink
