#pragma once
// Pictures of vector shapes with smooth edges: the shape's triangles drawn once at a size in
// pixels, each pixel white with the share of it the shape covers as its alpha. Drawn tinted,
// such a picture gives the shape smooth edges, and SDL's software renderer copies an upright
// picture far faster than it fills the many triangles of a curved outline.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace ink {

class Renderer;
class Sprite;
struct Affine2;

/// A box of fully covered pixels inside a coverage picture (rows from the top; empty when
/// x0 >= x1): drawn as a plain fill, which needs no blending.
struct OpaqueCore {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
};
/// `triangles` (a list of three points each, coordinates 0..1 across the picture, y up) drawn
/// into a picture of `width` x `height` pixels: white, alpha = the share of each pixel they
/// cover, exactly. Triangles may share edges or overlap (a pixel inside both counts once);
/// whatever lies outside the picture is cut off. With `core`, also the picture's
/// FindOpaqueCore, found while drawing.
Image RasterizeCoverage(const std::vector<Vec2>& triangles, int width, int height,
                        OpaqueCore* core = nullptr);

/// A coverage picture as it is kept for drawing. A large one whose OpaqueCore holds most of
/// it keeps only the bands around the core, for the core is drawn as a plain fill and never
/// read: a panel keeps a few rows and columns of its rim instead of every pixel, and its first
/// sight fills no memory for its inside. The bands are two pictures, so the shape is still
/// drawn in three calls: the rows above the core with those below it, and the core's rows
/// left and right of it side by side. Any other picture is kept whole, in `rows`.
struct CoverageBands {
  int width = 0, height = 0;  // of the whole picture
  OpaqueCore core;
  bool whole = true;  // `rows` is the whole picture; else the two bands below
  Image rows;   // width x (core.y0 + height - core.y1): rows [0, core.y0), then [core.y1, height)
  Image sides;  // (core.x0 + width - core.x1) x (core.y1 - core.y0): columns [0, core.x0),
                // then [core.x1, width), of the core's rows
  /// The alpha of the whole picture's pixel (x, y), rows from the top (255 in the core).
  std::uint8_t AlphaAt(int x, int y) const;
  /// The bytes the pictures hold.
  size_t Bytes() const { return rows.rgba.size() + sides.rgba.size(); }
};

/// Pictures of fewer pixels are kept whole: their bands would save little and cost draws.
constexpr int kBandedFromPixels = 128 * 128;

/// RasterizeCoverage's picture of `triangles`, kept as CoverageBands.
CoverageBands RasterizeCoverageBands(const std::vector<Vec2>& triangles, int width, int height);

/// The largest box, centred on rows, of pixels with alpha 255 in `coverage` (one convex shape
/// gives its inscribed box; any shape gives a box that is wholly covered).
OpaqueCore FindOpaqueCore(const Image& coverage);

/// Draws the shape sprite `sprite`, mapped to screen pixels by `toScreen`, as its coverage
/// picture tinted `tint`, on whole pixels; an opaque tint fills the picture's OpaqueCore plainly
/// and blends only the band around it. A turned or mirrored mapping draws a picture made turned
/// (in steps of about a pixel at the rim, kept by the sprite). False (nothing drawn) when that
/// does not apply: a picture sprite, an upright square box (its edges need no smoothing), a
/// slanted mapping, a turned shape too large to keep pictures of.
bool DrawSmoothShape(Renderer& renderer, const Sprite& sprite, const Affine2& toScreen, Color tint);

}  // namespace ink
