#pragma once
// StayInside: the viewport clamp. Every frame it puts its object back inside 5 % to 95 % of the
// game camera's view, in both directions.

#include "engine/core/component.h"

namespace ink {

class StayInside : public Component {
  INK_OBJECT(StayInside, Component)
 public:
  void OnFrame() override;
};

}  // namespace ink
