#pragma once
// The base of components that draw in the world (sprites, lines). The render system draws them
// by sorting layer, then order within the layer, then creation order. Drawing reads the scene
// and changes nothing in it.

#include "engine/core/component.h"

namespace ink {

class Camera;
class Renderer;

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
