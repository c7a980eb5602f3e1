#pragma once
// Internal to src/engine/physics: turns the contacts Box2D holds after a step into the
// begin / stay / end hooks of both sides, sent after the step in a stable order.
//
// A pair is two colliders (several Box2D contacts between their pieces count as one). Begin
// goes out on the step a pair starts touching, Stay on each later step while it touches, End on
// the first step it no longer does (also when a collider was disabled or its object
// deactivated). A collider that is destroyed drops its pairs without hooks. Trigger pairs (either
// side a trigger) get the Overlap hooks, others the Contact hooks, on every component (enabled
// or not) of the collider's object and, when different, of its body's object; objects that are
// inactive or being destroyed get none. A hook that throws is logged in one line and the others
// still hear of the contact (see NotifyContactListeners).

#include <vector>

#include "engine/core/component.h"
#include "engine/physics/contact_phases.h"

class b2Contact;
class b2World;

namespace ink {

class Collider2D;

class ContactTracker {
 public:
  explicit ContactTracker(b2World& world) : world_(world) {}

  /// From Box2D's contact listener, inside the step: keeps the velocities before the solver
  /// changes them, for the Begin report.
  void RecordBegin(b2Contact* contact);
  /// After the step of overlap pass `pass`: finds what began, stayed and ended, then sends the
  /// hooks.
  void AfterStep(unsigned long long pass);
  /// The collider leaves for good: its pairs are dropped without hooks.
  void Forget(const Collider2D* collider);
  /// Before the step: a query trigger touches `other` (several calls for one pair count once).
  void AddQueryPair(Collider2D* trigger, Collider2D* other);
  /// Whether the trigger pair of a and b touched after the last step.
  bool WasTouching(const Collider2D* a, const Collider2D* b) const;

 private:
  using Phase = ContactPhase;
  using Key = ContactPair<Collider2D>;
  struct Entry {
    Key key;
    b2Contact* contact;
  };
  using Event = ContactEvent<Collider2D, Vec2>;
  struct Began {
    b2Contact* contact;
    Vec2 velocity;  // fixture A's body minus fixture B's
  };

  static Key TriggerKey(Collider2D* a, Collider2D* b);
  static bool SitsOut(const Key& k, unsigned long long pass);
  void Collect(std::vector<Entry>& entries) const;
  void AddEvent(Phase phase, const Key& key, const Entry* first, const Entry* last);

  b2World& world_;
  std::vector<Key> previous_;  // sorted
  std::vector<Began> began_;
  std::vector<Entry> queryPairs_;  // from the query triggers, for the step under way
  std::vector<Event> events_;
  std::vector<Vec2> points_;
  Contact2D report_;  // reused between hooks to spare allocations
};

}  // namespace ink
