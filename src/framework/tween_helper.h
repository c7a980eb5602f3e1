#pragma once
// Drives the tween components of its own object as one group: builds their tweens once at
// creation (kept alive after completion so they can play again), plays them forward whenever
// the object becomes active, rewinds them whenever it becomes inactive, and on request plays
// them backwards and reports completion once the longest duration + delay has passed. Placed in
// scenes; controls and events reach Reverse through data wiring.

#include <functional>
#include <vector>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/tween/tween_animation.h"

namespace ink {

class TweenHelper : public Component {
  INK_OBJECT(TweenHelper, Component)
 public:
  /// Raised when a backward play is reported complete.
  BoundEvent onReverseComplete;
  /// The tween components of this object in the object's order, found at creation.
  std::vector<Ref<TweenAnimation>> doAnimations;

  /// Plays every tween backwards; onReverseComplete follows after the longest of them.
  void Reverse();
  /// As Reverse(), calling `onReverseComplete` (may be empty) before the bound event. On an
  /// object inactive in the hierarchy the tweens still turn back but nothing is ever called.
  void Reverse(std::function<void()> onReverseComplete);

  void Serialize(Fields& f) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

 private:
  void _Reverse(std::function<void()> action);
};

}  // namespace ink
