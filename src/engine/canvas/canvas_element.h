#pragma once
// The base of what a canvas draws (images, texts), in hierarchy order: a parent before its
// children, children in order.

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace ink {

class Renderer;

class CanvasElement : public Component {
  INK_OBJECT(CanvasElement, Component)
 public:
  /// Whether a pointer over it stops at it (and so at the button it belongs to).
  bool raycastTarget = true;
  /// Draws in screen pixels: canvas units times `canvasScale`, colours times `alpha`.
  virtual void Draw(Renderer& renderer, float canvasScale, float alpha) = 0;
  /// Where its canvas last laid it out, in canvas units, with the product of the local scales
  /// down to it; false when it was not laid out (no canvas above it, or no RectTransform).
  bool LaidOut(Rect& rect, float& scale) const;
  void Serialize(Fields& f) override;
};

}  // namespace ink
