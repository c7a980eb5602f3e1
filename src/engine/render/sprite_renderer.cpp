/*
 * Draws one sprite at its object's placement by one of two routes. DrawSmoothShape is offered the
 * sprite first; when it declines, the sprite's mesh is moved to screen points and sent as tinted
 * triangles, with the pixels if it is a picture.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_coverage.h"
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
  // The first draw of a picture decodes its file here. A shape goes on with a null picture, while
  // a picture without pixels is not drawn at all.
  const Image* picture = sprite->shape == SpriteShape::Image ? sprite->Pixels() : nullptr;
  if (sprite->shape == SpriteShape::Image && !picture) return;
  Affine2 toScreen = LocalToScreen(Object(), camera);
  Color tint = Multiply(sprite->color, color);
  Vec2 flip{flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
  // Negating an axis mirrors the sprite about its own origin, the pivot, so its place on screen
  // does not move.
  Affine2 flipped{toScreen.origin, toScreen.ex * flip.x, toScreen.ey * flip.y};
  if (DrawSmoothShape(renderer, *sprite, flipped, tint)) return;
  const SpriteMesh& mesh = sprite->Mesh(sprite->DetailFor(toScreen.MaxScale()));
  if (mesh.positions.empty()) return;
  static thread_local std::vector<Vertex> out;  // reused: drawing runs every frame
  out.clear();
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec2 p = mesh.positions[i];
    // The same flip as above, applied to the point instead of the axes: with flipX, (0.5, 0.2)
    // becomes (-0.5, 0.2).
    out.push_back({toScreen.Apply({p.x * flip.x, p.y * flip.y}), tint, mesh.uvs[i]});
  }
  renderer.DrawTriangles(out, picture);
}

}  // namespace ink
