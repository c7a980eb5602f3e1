#pragma once
// Keeps a canvas's scaling rule suited to the screen's shape: below one aspect ratio (width /
// height of the canvas) the canvas fits its reference width (match 0), above another it fits its
// reference height (match 1); in between the match is left as it is. Acts at start and whenever
// the canvas's rect changes size. Limits of 0 (unset) turn it off.

#include "engine/canvas/canvas_scaler.h"
#include "engine/core/component.h"

namespace ink {

class CanvasMatchFixer : public Component {
  INK_OBJECT(CanvasMatchFixer, Component)
 public:
  /// The scaler to adjust; when none, the one on this object.
  Ref<CanvasScaler> _scaler;
  float _match0LimitAspectRatio = 0;
  float _match1LimitAspectRatio = 0;

  void Serialize(Fields& f) override;
  void OnStarted() override;
  void OnRectResized() override;

 private:
  /// Width / height of the scaler's own object's rect (the canvas); 0 / 0 when it has no size.
  float _aspectRatio() const;
  void _apply();
  void SetMatch0AspectRatio();
  void SetMatch1AspectRatio();
};

}  // namespace ink
