#pragma once
// A control that raises onClick when the primary pointer is pressed and released over it. The
// pointer is only read, never consumed: the same press also reaches the line drawer.

#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace ink {

class CanvasButton : public Component {
  INK_OBJECT(CanvasButton, Component)
 public:
  BoundEvent onClick;
  bool interactable = true;
  /// Raises onClick (the canvas calls it on a completed press; tests and tools may too).
  void Click();
  /// Clicks made so far.
  int ClickCount() const { return clicks_; }
  void Serialize(Fields& f) override;

 private:
  int clicks_ = 0;
};

}  // namespace ink
