#pragma once
// The base of components that draw in the world (sprites, lines). The render system draws them
// by sorting layer, then order within the layer, then creation order. Drawing reads the scene
// and changes nothing in it.

#include "engine/core/component.h"

namespace ink {

class Camera;
class Renderer;
class SceneObject;

/// An affine map of the plane: p -> origin + ex * p.x + ey * p.y.
struct Affine2 {
  Vec2 origin, ex{1, 0}, ey{0, 1};
  Vec2 Apply(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  /// How far a unit length goes, at most (for choosing the detail of curves).
  float MaxScale() const;
};

/// From `object`'s own space to `camera`'s screen pixels.
Affine2 LocalToScreen(const SceneObject& object, const Camera& camera);
/// From world space to `camera`'s screen pixels.
Affine2 WorldToScreen(const Camera& camera);

class Drawable : public Component {
  INK_OBJECT(Drawable, Component)
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  void Serialize(Fields& f) override;
  /// Draws through `camera` into `renderer`. Called by the render system only.
  virtual void Draw(Renderer& renderer, const Camera& camera) const = 0;
};

}  // namespace ink
