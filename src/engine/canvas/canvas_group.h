#pragma once
// Fades a UI subtree: its alpha multiplies every colour drawn below it; a group that is not
// interactable or does not block raycasts lets the pointer through to what lies behind.

#include "engine/core/component.h"

namespace ink {

class CanvasGroup : public Component {
  INK_OBJECT(CanvasGroup, Component)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// For data wiring: sets alpha.
  void SetAlpha(float a) { alpha = a; }
  void Serialize(Fields& f) override;
};

}  // namespace ink
