/*
 * Converts the object's world position to viewport coordinates, limits x and y there and converts
 * back, so z keeps its depth.
 */
#include "game/viewport_clamp.h"

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/game_content.h"

namespace ink {

INK_TYPE(StayInside, Component) {}

void StayInside::OnFrame() {
  Camera* camera = GameContent::Instance()->Camera.Get();
  if (!camera) return;
  Vec3 v = camera->WorldToViewportPoint(Object().Position());
  // A viewport x of 1.2 becomes 0.95, and -0.3 becomes 0.05.
  Vec3 clamped(Clamp(v.x, 0.05f, 0.95f), Clamp(v.y, 0.05f, 0.95f), v.z);
  // Written every frame, also when already inside.
  Object().SetPosition(camera->ViewportToWorldPoint(clamped));
}

}  // namespace ink
