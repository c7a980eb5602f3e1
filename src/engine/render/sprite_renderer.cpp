#include "engine/render/sprite_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace ink {

INK_TYPE(SpriteRenderer, Drawable) {
  b.Method("SetSprite", &SpriteRenderer::SetSprite);
}

void SpriteRenderer::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAsset(f, "sprite", sprite);
  f.Field("color", color);
  f.Field("flipX", flipX);
  f.Field("flipY", flipY);
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) const {
  if (!sprite) return;
  const SpriteMesh& mesh = sprite->Mesh();
  if (mesh.positions.empty()) return;
  const Image* picture = sprite->shape == SpriteShape::Image ? sprite->Pixels() : nullptr;
  if (sprite->shape == SpriteShape::Image && !picture) return;
  Color tint = Multiply(sprite->color, color);
  const SceneObject& o = Object();
  std::vector<Vertex> out;
  out.reserve(mesh.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec2 p = mesh.positions[i];
    if (flipX) p.x = -p.x;
    if (flipY) p.y = -p.y;
    Vec3 s = camera.WorldToScreenPoint(Vec3(o.TransformPoint(p)));
    out.push_back({s.xy(), tint, mesh.uvs[i]});
  }
  renderer.DrawTriangles(out, picture);
}

}  // namespace ink
