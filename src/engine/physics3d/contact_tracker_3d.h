#pragma once
// Internal to src/engine/physics3d: turns the contacts Bullet holds after a step into the
// begin / stay / end hooks of both sides, sent after the step in a stable order, with the same
// rules as the 2D tracker: a pair is two colliders; Begin on the step they start touching, Stay
// on each later step while they touch, End on the first step they no longer do (also when one
// was disabled or its object deactivated); a destroyed collider drops its pairs without hooks.
// Trigger pairs (either side a trigger) get the Overlap hooks, others the Contact hooks.

#include <vector>

#include "engine/core/component.h"
#include "engine/physics/contact_phases.h"

class btDispatcher;

namespace ink {

class Collider;

class ContactTracker3D {
 public:
  /// After the step: finds what began, stayed and ended, then sends the hooks.
  void AfterStep(btDispatcher& dispatcher);
  /// The collider leaves for good: its pairs are dropped without hooks.
  void Forget(const Collider* collider);

 private:
  using Phase = ContactPhase;
  using Key = ContactPair<Collider>;
  struct Point {
    Key key;
    Vec3 position;
    Vec3 normalA;  // as seen by a: away from b
  };
  using Event = ContactEvent<Collider, Vec3>;

  static Vec3 VelocityOf(const Collider* c, bool beforeStep);
  void Collect(btDispatcher& dispatcher, std::vector<Point>& points) const;
  void AddEvent(Phase phase, const Key& key, const Point* first, const Point* last);

  std::vector<Key> previous_;  // sorted
  std::vector<Event> events_;
  std::vector<Vec3> points_;
  Contact report_;  // reused between hooks to spare allocations
};

}  // namespace ink
