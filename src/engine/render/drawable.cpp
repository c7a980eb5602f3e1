#include "engine/render/drawable.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace ink {

INK_TYPE(Drawable, Component) {}

float Affine2::MaxScale() const {
  return std::max(ex.Length(), ey.Length());
}

// Object and camera placements are affine, so three points pin each map down exactly; drawing
// then costs a multiply-add per vertex instead of a walk up the object tree.
Affine2 WorldToScreen(const Camera& camera) {
  Vec2 o = camera.WorldToScreenPoint({0, 0, 0}).xy();
  return {o, camera.WorldToScreenPoint({1, 0, 0}).xy() - o,
          camera.WorldToScreenPoint({0, 1, 0}).xy() - o};
}

Affine2 LocalToScreen(const SceneObject& object, const Camera& camera) {
  Affine2 w = WorldToScreen(camera);
  Vec2 o = object.TransformPoint({0, 0});
  Vec2 ex = object.TransformPoint({1, 0}) - o, ey = object.TransformPoint({0, 1}) - o;
  return {w.Apply(o), w.ex * ex.x + w.ey * ex.y, w.ex * ey.x + w.ey * ey.y};
}

void Drawable::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("sortingLayer", sortingLayer);
  f.Field("sortingOrder", sortingOrder);
}

}  // namespace ink
