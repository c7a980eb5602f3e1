/*
 * Turns a sprite or a plain colour into tinted triangles over the rect that CanvasElement::LaidOut
 * reports. Draw takes one of four paths: nine-slice, plain quad, fixed unit size, or sprite
 * stretched to the rect. Geometry is worked out in canvas units and multiplied by canvasScale to
 * reach screen pixels. The sliced path builds its vertices in sprite pixels first, then moves each
 * one through SliceMap per axis. Both unsliced sprite paths offer the shape to DrawSmoothShape and
 * build mesh triangles only when it declines.
 */
#include "engine/canvas/canvas_image.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/drawable.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_coverage.h"
#include "engine/render/sprite.h"

namespace ink {
namespace {

Color Tint(Color a, Color b, float alpha) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

// Texture v runs downward while y runs up, so the bottom corners take v = 1. The two triangles
// share the diagonal from bl to tr.
void PushQuad(std::vector<Vertex>& v, const Rect& r, Color c) {
  Vertex bl{{r.x, r.y}, c, {0, 1}}, tl{{r.x, r.y + r.height}, c, {0, 0}};
  Vertex tr{{r.x + r.width, r.y + r.height}, c, {1, 0}}, br{{r.x + r.width, r.y}, c, {1, 1}};
  v.insert(v.end(), {bl, tl, tr, bl, tr, br});
}

// Indexed by the value of ImageType, so the order must follow the enum.
const std::vector<std::string> kImageTypeNames = {"Simple", "Sliced"};

// One axis of the nine-slice grid: a sprite-pixel coordinate `p` across `size`, with borders
// b0 and b1, to the rect's span from `at` of `length` with borders a0 and a1.
float SliceMap(float p, float size, float b0, float b1, float at, float length, float a0,
               float a1) {
  // Borders map to borders and only the middle stretches. With size 100, b0 = b1 = 20, at 0,
  // length 300 and a0 = a1 = 20, p = 10 gives 10, p = 50 gives 20 + 0.5 * 260 = 150, and p = 90
  // gives 290. A border of zero width pins its edge to the end of the span, without a division by
  // zero.
  if (p <= b0) return at + (b0 > 0 ? p / b0 * a0 : 0);
  if (p >= size - b1) return at + length - (b1 > 0 ? (size - p) / b1 * a1 : 0);
  float mid = size - b0 - b1;
  float t = mid > 0 ? (p - b0) / mid : 0;
  return at + a0 + t * (length - a0 - a1);
}

// The nine cells of a picture in sprite pixels (y up), with the picture's coordinates.
std::vector<Vertex> PictureCells(Vec2 px, const SpriteBorder& b, bool fillCenter, Color c) {
  const float xs[4] = {0, b.left, px.x - b.right, px.x};
  const float ys[4] = {0, b.bottom, px.y - b.top, px.y};
  std::vector<Vertex> v;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter && x == 1 && y == 1) continue;
      if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;  // an empty cell draws nothing
      auto at = [&](int i, int j) {
        // Texture coordinates are fixed here, from sprite pixels. The later move changes positions
        // only, which is what stretches the picture.
        return Vertex{{xs[i], ys[j]}, c, {xs[i] / px.x, 1 - ys[j] / px.y}};
      };
      Vertex bl = at(x, y), tl = at(x, y + 1), tr = at(x + 1, y + 1), br = at(x + 1, y);
      v.insert(v.end(), {bl, tl, tr, bl, tr, br});
    }
  return v;
}

}  // namespace

// A sprite of 200 pixels per unit under a reference of 100 gives 2, so a border of 20 pixels takes
// 10 canvas units. Without a sprite the result is 1.
float CanvasImage::PixelsPerUnit() const {
  float reference = 100;
  if (Canvas* canvas = Canvas::Of(Object()))
    if (auto* scaler = canvas->Object().GetComponent<CanvasScaler>())
      reference = scaler->referencePixelsPerUnit;
  return sprite && reference > 0 ? sprite->pixelsPerUnit / reference : 1;
}

bool CanvasImage::DrawsSliced() const {
  if (imageType != ImageType::Sliced || !sprite || !sprite->border.Any()) return false;
  Vec2 px = sprite->PixelSize();
  // PictureCells divides by the pixel size, so a sprite with an empty side is left to the simple
  // path.
  return px.x > 0 && px.y > 0;
}

SliceBorders CanvasImage::SpriteBordersInUnits() const {
  if (!sprite) return {};
  float k = PixelsPerUnit();
  const SpriteBorder& b = sprite->border;
  return {b.left / k, b.bottom / k, b.right / k, b.top / k};
}

// Both borders of an axis shrink by one factor, which keeps their ratio: 30 and 10 in a width of
// 20 become 15 and 5, leaving no middle. The axes are independent, and borders that fit are
// unchanged.
SliceBorders CanvasImage::AdjustedBorders(SliceBorders border, Vec2 size) const {
  float sumX = border.left + border.right, sumY = border.bottom + border.top;
  if (sumX != 0 && size.x < sumX) {
    border.left *= size.x / sumX;
    border.right *= size.x / sumX;
  }
  if (sumY != 0 && size.y < sumY) {
    border.bottom *= size.y / sumY;
    border.top *= size.y / sumY;
  }
  return border;
}

std::vector<Vertex> CanvasImage::SlicedVertices(const Rect& rect, Color c) const {
  if (!DrawsSliced()) return {};
  Vec2 px = sprite->PixelSize();
  const SpriteBorder& b = sprite->border;
  // `b` holds the borders in sprite pixels, where the vertices start; `a` holds them in canvas
  // units, where they end up.
  SliceBorders a = AdjustedBorders(SpriteBordersInUnits(), {rect.width, rect.height});
  std::vector<Vertex> v;
  if (sprite->Pixels()) {
    v = PictureCells(px, b, fillCenter, c);
  } else {
    // A shape: its outline in sprite pixels, moved through the same grid.
    Vec2 sz = sprite->WorldSize();
    // Mesh positions are relative to the pivot. Subtracting the bottom-left corner makes them
    // start at 0, as SliceMap expects.
    Vec2 min{-sprite->pivot.x * sz.x, -sprite->pivot.y * sz.y};
    for (Vec2 p : sprite->Mesh().positions) v.push_back({(p - min) * sprite->pixelsPerUnit, c, {}});
  }
  for (Vertex& vx : v) {
    Vec2 p = vx.position;
    vx.position = {SliceMap(p.x, px.x, b.left, b.right, rect.x, rect.width, a.left, a.right),
                   SliceMap(p.y, px.y, b.bottom, b.top, rect.y, rect.height, a.bottom, a.top)};
  }
  return v;
}

void CanvasImage::SetSpriteByName(const std::string& name) {
  World& world = Object().GetWorld();
  sprite = world.assets ? world.assets->Get<Sprite>(name) : nullptr;
}

Rect CanvasImage::DrawRect(const Rect& rect) const {
  if (!preserveAspect || !sprite) return rect;
  Vec2 sz = sprite->WorldSize();
  if (sz.x <= 0 || sz.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  float aspect = sz.x / sz.y;
  Rect r = rect;
  // A rect wider than the sprite's aspect limits the height, else the width does. A 2:1 sprite in
  // a 300 by 100 rect becomes 200 by 100, moved right by 50.
  if (rect.width / rect.height > aspect) {
    r.width = rect.height * aspect;
    r.x = rect.x + (rect.width - r.width) / 2;
  } else {
    r.height = rect.width / aspect;
    r.y = rect.y + (rect.height - r.height) / 2;
  }
  return r;
}

void CanvasImage::Draw(Renderer& renderer, float canvasScale, float alpha) {
  Rect laid;
  float scale = 1;
  if (!LaidOut(laid, scale)) return;
  // Cleared only after the layout check, so an image that was not laid out keeps its mark.
  verticesDirty_ = false;
  if (DrawsSliced()) {
    std::vector<Vertex> v = SlicedVertices(laid, Tint(color, sprite->color, alpha));
    for (Vertex& vx : v) vx.position = vx.position * canvasScale;
    renderer.DrawTriangles(v, sprite->Pixels());
    return;
  }
  Rect r = DrawRect(laid);
  r = {r.x * canvasScale, r.y * canvasScale, r.width * canvasScale, r.height * canvasScale};
  std::vector<Vertex> v;
  if (!sprite) {
    if (!drawWithoutSprite) return;
    PushQuad(v, r, Tint(color, {1, 1, 1, 1}, alpha));
    renderer.DrawTriangles(v, nullptr);
    return;
  }
  Color c = Tint(color, sprite->color, alpha);
  const SpriteMesh& mesh = sprite->Mesh();
  if (unitSize > 0) {
    Vec2 centre = Vec2{r.x + r.width / 2, r.y + r.height / 2};
    // The rect gives only the centre here. Its size is ignored, so the laid-out scale has to be
    // applied by hand.
    float k = unitSize * canvasScale * scale;
    if (DrawSmoothShape(renderer, *sprite, {centre, {k, 0}, {0, k}}, c)) return;
    for (size_t i = 0; i < mesh.positions.size(); ++i)
      v.push_back({centre + mesh.positions[i] * k, c, i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{}});
    renderer.DrawTriangles(v, sprite->Pixels());
    return;
  }
  Vec2 sz = sprite->WorldSize();
  if (sz.x <= 0 || sz.y <= 0) return;
  Vec2 min{-sprite->pivot.x * sz.x, -sprite->pivot.y * sz.y};
  Vec2 per{r.width / sz.x, r.height / sz.y};
  // The first point is where the sprite's own origin lands. With pivot 0.5, world width 2 and a
  // rect from 0 to 100, min is -1 and per is 50, so the origin falls at 50.
  if (DrawSmoothShape(renderer, *sprite,
                      {{r.x - min.x * per.x, r.y - min.y * per.y}, {per.x, 0}, {0, per.y}}, c))
    return;
  v.reserve(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec2 p = mesh.positions[i];
    Vec2 at{r.x + (p.x - min.x) / sz.x * r.width, r.y + (p.y - min.y) / sz.y * r.height};
    // A mesh may carry fewer texture coordinates than positions; the rest get zero.
    v.push_back({at, c, i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{}});
  }
  renderer.DrawTriangles(v, sprite->Pixels());
}

void CanvasImage::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAsset(f, "sprite", sprite);
  f.Field("color", color);
  f.Field("preserveAspect", preserveAspect);
  f.Field("drawWithoutSprite", drawWithoutSprite);
  f.Field("unitSize", unitSize);
  int t = static_cast<int>(imageType);
  f.Enum("imageType", t, kImageTypeNames);
  // Clamped so that the cast always yields one of the two declared types.
  imageType = static_cast<ImageType>(std::clamp(t, 0, 1));
  f.Field("fillCenter", fillCenter);
  SetVerticesDirty();
}

INK_TYPE(CanvasImage, CanvasElement) {
  b.Method("SetSprite", &CanvasImage::SetSprite);
  b.Method("SetSpriteByName", &CanvasImage::SetSpriteByName);
}

}  // namespace ink
