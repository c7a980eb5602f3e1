#pragma once
// Orthographic cameras: what part of the world the view shows, and the conversions between
// world, viewport (0..1 from the bottom-left of the view) and screen pixels (see screen.h).

#include <memory>

#include "engine/core/component.h"
#include "engine/render/render_texture.h"

namespace ink {

class Camera : public Component {
  INK_OBJECT(Camera, Component)
 public:
  /// Half the view's height in world units.
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  void Serialize(Fields& f) override;

  /// The camera the game sees through: the first active camera tagged "MainCamera", else the
  /// first active camera; null when there is none.
  static Camera* Main();

  /// Pixel size of what this camera draws into: its target texture, else the screen.
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  /// Screen pixels (z = distance in front of the camera) to a world point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// World point to viewport (0..1 across the view; z = distance in front of the camera).
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  /// Screen pixels per world unit.
  float PixelsPerUnit() const;

  /// Draw into `texture` instead of the screen (null: the screen again). Shared so the caller
  /// can keep reading it after releasing it here.
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { target_ = std::move(texture); }
  const std::shared_ptr<RenderTexture>& TargetTexture() const { return target_; }

 private:
  std::shared_ptr<RenderTexture> target_;
};

}  // namespace ink
