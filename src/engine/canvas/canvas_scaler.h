#pragma once
// Scales a canvas with the screen: the canvas keeps a reference resolution, and the screen's
// size relative to it gives the scale, blended between fitting the width (match 0) and the
// height (match 1) on a logarithmic scale.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ink {

class CanvasScaler : public Component {
  INK_OBJECT(CanvasScaler, Component)
 public:
  Vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0.5f;
  /// Sprite pixels that make one canvas unit for a sprite of this many pixels per unit.
  float referencePixelsPerUnit = 100;
  /// Screen pixels per canvas unit for a screen of this size.
  float ScaleFor(float screenWidth, float screenHeight) const;
  /// For data wiring: sets the match.
  void SetMatch(float match) { matchWidthOrHeight = Clamp01(match); }
  void Serialize(Fields& f) override;
};

}  // namespace ink
