/*
 * Converts points between world, viewport and screen pixels for an orthographic view, and picks
 * the main camera. The viewport is the middle step: world to screen and back each chain two
 * conversions through it. Pixel sizes come from the target texture when one is set, else from the
 * screen.
 */
#include "engine/render/camera.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace ink {

INK_TYPE(Camera, Component) {}

void Camera::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("orthographicSize", orthographicSize);
  f.Field("backgroundColor", backgroundColor);
  // PixelsPerUnit and WorldToViewportPoint divide by this size, so data must not bring in zero.
  if (orthographicSize <= 0)
    throw DataError(f.Where("orthographicSize") + ": expected a size above 0");
}

Camera* Camera::Main() {
  if (!World::HasCurrent()) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : World::Current().FindAll<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->Object().Tag() == "MainCamera") return c;
    // Only a fallback: the loop goes on, since a tagged camera may come later.
    if (!first) first = c;
  }
  return first;
}

int Camera::PixelWidth() const {
  return target_ ? target_->width : Screen::width;
}
int Camera::PixelHeight() const {
  return target_ ? target_->height : Screen::height;
}

float Camera::Aspect() const {
  int h = PixelHeight();
  return h > 0 ? static_cast<float>(PixelWidth()) / h : 1.0f;
}

float Camera::PixelsPerUnit() const {
  return PixelHeight() / (2 * orthographicSize);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const SceneObject& o = Object();
  Vec3 eye = o.Position();
  // Turning by the negative rotation lines d up with the view's own axes. With size 5 and aspect
  // 2, d = (5, 0) gives 5 / 20 + 0.5 = 0.75 across.
  Vec2 d = Rotate(world.xy() - eye.xy(), -o.Rotation());
  float halfH = orthographicSize, halfW = orthographicSize * Aspect();
  return {d.x / (2 * halfW) + 0.5f, d.y / (2 * halfH) + 0.5f, world.z - eye.z};
}

// Inverts WorldToViewportPoint step by step: scale about the centre, rotate, then add the eye
// position.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const SceneObject& o = Object();
  Vec3 eye = o.Position();
  float halfH = orthographicSize, halfW = orthographicSize * Aspect();
  Vec2 d{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * halfH};
  Vec2 w = eye.xy() + Rotate(d, o.Rotation());
  return {w.x, w.y, eye.z + viewport.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / PixelWidth(), s.y / PixelHeight(), s.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

}  // namespace ink
