#include "engine/canvas/canvas_image.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace ink {
namespace {

Color Tint(Color a, Color b, float alpha) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

void PushQuad(std::vector<Vertex>& v, const Rect& r, Color c) {
  Vertex bl{{r.x, r.y}, c, {0, 1}}, tl{{r.x, r.y + r.height}, c, {0, 0}};
  Vertex tr{{r.x + r.width, r.y + r.height}, c, {1, 0}}, br{{r.x + r.width, r.y}, c, {1, 1}};
  v.insert(v.end(), {bl, tl, tr, bl, tr, br});
}

}  // namespace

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
    float k = unitSize * canvasScale * scale;
    for (size_t i = 0; i < mesh.positions.size(); ++i)
      v.push_back({centre + mesh.positions[i] * k, c, i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{}});
    renderer.DrawTriangles(v, sprite->Pixels());
    return;
  }
  Vec2 sz = sprite->WorldSize();
  if (sz.x <= 0 || sz.y <= 0) return;
  Vec2 min{-sprite->pivot.x * sz.x, -sprite->pivot.y * sz.y};
  v.reserve(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec2 p = mesh.positions[i];
    Vec2 at{r.x + (p.x - min.x) / sz.x * r.width, r.y + (p.y - min.y) / sz.y * r.height};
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
}

INK_TYPE(CanvasImage, CanvasElement) {
  b.Method("SetSprite", &CanvasImage::SetSprite);
  b.Method("SetSpriteByName", &CanvasImage::SetSpriteByName);
}

}  // namespace ink
