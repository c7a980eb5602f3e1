/*
 * Merges the contacts Box2D holds after a step, plus the pairs queued by AddQueryPair, against the
 * last step's pairs to tell what began, stayed and ended. The results go into events_ and points_
 * first and the hooks are sent in a second pass, because a hook may change the bodies behind the
 * contacts. RecordBegin and AddQueryPair fill lists that the next AfterStep uses and clears.
 * previous_ carries over between steps and must stay sorted, since the merge and WasTouching rely
 * on it.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody_2d.h"

namespace ink {

namespace {

Vec2 BodyVelocity(b2Fixture* f) {
  return FromB2(f->GetBody()->GetLinearVelocity());
}

}  // namespace

void ContactTracker::RecordBegin(b2Contact* contact) {
  began_.push_back(
      {contact, BodyVelocity(contact->GetFixtureA()) - BodyVelocity(contact->GetFixtureB())});
}

// Two colliders built from several pieces can give several entries with equal keys, one per Box2D
// contact; the merge later folds them into a single pair.
void ContactTracker::Collect(std::vector<Entry>& entries) const {
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    if (!ca || !cb || ca == cb) continue;
    Key k;
    // The lower id goes first, so the same two colliders give the same key whichever way round
    // Box2D holds them: ids 7 and 3 become 3, 7.
    if (ca->id_ > cb->id_) std::swap(ca, cb);
    k.idA = ca->id_;
    k.idB = cb->id_;
    k.a = ca;
    k.b = cb;
    k.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    entries.push_back({k, c});
  }
}

ContactTracker::Key ContactTracker::TriggerKey(Collider2D* a, Collider2D* b) {
  if (a->id_ > b->id_) std::swap(a, b);
  return {a->id_, b->id_, true, a, b};
}

// The null contact is allowed because the key is a trigger's, and AddEvent returns for triggers
// before it reads a contact.
void ContactTracker::AddQueryPair(Collider2D* trigger, Collider2D* other) {
  queryPairs_.push_back({TriggerKey(trigger, other), nullptr});
}

bool ContactTracker::WasTouching(const Collider2D* a, const Collider2D* b) const {
  Key k;  // pairs compare by their ids alone
  k.idA = std::min(a->id_, b->id_);
  k.idB = std::max(a->id_, b->id_);
  // The kind takes part in the comparison, so a solid contact between the same two colliders does
  // not count as a match.
  k.trigger = true;
  return std::binary_search(previous_.begin(), previous_.end(), k);
}

// Condenses a pair's entries into one event: the first contact gives the velocity, the first with
// manifold points gives the normal, and their points are appended to points_. An End has an empty
// range, so it carries no points and keeps the default normal and velocity.
void ContactTracker::AddEvent(Phase phase, const Key& key, const Entry* first, const Entry* last) {
  Event e{phase, key, {}, {}, points_.size(), 0};
  if (key.trigger) {  // overlaps report neither points, normal nor velocity
    events_.push_back(e);
    return;
  }
  bool haveNormal = false, haveVelocity = false;
  for (const Entry* it = first; it != last; ++it) {
    b2Contact* c = it->contact;
    bool aFirst = ColliderOf(c->GetFixtureA()) == key.a;
    if (!haveVelocity) {
      Vec2 v = BodyVelocity(c->GetFixtureA()) - BodyVelocity(c->GetFixtureB());
      if (phase == Phase::Begin)
        for (const Began& b : began_)
          if (b.contact == c) v = b.velocity;
      // Fixture A need not belong to the lower id. If it belongs to key.b, moving at (3, 0) while
      // key.a rests, v is (3, 0) and velocityA becomes (-3, 0).
      e.velocityA = aFirst ? v : -v;
      haveVelocity = true;
    }
    if (key.trigger) continue;
    int n = c->GetManifold()->pointCount;
    if (n == 0) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    if (!haveNormal) {
      // Box2D's normal runs from fixture A to fixture B; a's report wants it away from b.
      Vec2 n2 = FromB2(wm.normal);
      e.normalA = aFirst ? -n2 : n2;
      haveNormal = true;
    }
    for (int i = 0; i < n; ++i) points_.push_back(FromB2(wm.points[i]));
  }
  e.pointCount = points_.size() - e.firstPoint;
  events_.push_back(e);
}

// A pair held back is missing from the merge, so one that was touching gets End on this step and
// Begin when it is next found.
bool ContactTracker::SitsOut(const Key& k, unsigned long long pass) {
  // Box2D drops a body's contacts when its type changes and finds them again after the next
  // step; its trigger pairs pause for that step on either path.
  const Rigidbody2D* a = k.a->attached_;
  const Rigidbody2D* b = k.b->attached_;
  return k.trigger && ((a && a->typeChangedAt_ == pass) || (b && b->typeChangedAt_ == pass));
}

void ContactTracker::AfterStep(unsigned long long pass) {
  std::vector<Entry> entries;
  Collect(entries);
  entries.insert(entries.end(), queryPairs_.begin(), queryPairs_.end());
  queryPairs_.clear();
  std::erase_if(entries, [pass](const Entry& e) { return SitsOut(e.key, pass); });
  // Box2D's contact list order is itself deterministic; the stable sort keeps it within a pair.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& x, const Entry& y) { return x.key < y.key; });
  events_.clear();
  points_.clear();
  MergeContactPhases(entries, previous_,
                     [this](Phase phase, const Key& key, const Entry* first, const Entry* last) {
                       AddEvent(phase, key, first, last);
                     });
  // Cleared after the merge and not before, as AddEvent looks up the saved velocities during it.
  began_.clear();
  // The hooks may change bodies (and so Box2D's contacts): everything they need is copied above.
  for (const Event& e : events_) {
    Send(e, true);
    Send(e, false);
  }
}

void ContactTracker::Send(const Event& e, bool sideA) {
  Collider2D* self = sideA ? e.key.a : e.key.b;
  Collider2D* other = sideA ? e.key.b : e.key.a;
  if (!e.key.trigger) {
    report_.otherObject = other->attached_ ? &other->attached_->Object() : &other->Object();
    report_.otherCollider = other;
    report_.otherBody = other->attached_;
    report_.collider = self;
    // points_ is shared by the step's events: firstPoint 3 and pointCount 2 select points_[3] and
    // points_[4].
    report_.points.assign(points_.begin() + static_cast<long>(e.firstPoint),
                          points_.begin() + static_cast<long>(e.firstPoint + e.pointCount));
    report_.normal = sideA ? e.normalA : -e.normalA;
    report_.relativeVelocity = sideA ? e.velocityA : -e.velocityA;
  }
  SceneObject& own = self->Object();
  SendTo(own, e, other);
  // A collider on a child object is reported to the child first and then to the body's object; the
  // comparison keeps an object that holds both from hearing twice.
  if (self->attached_ && &self->attached_->Object() != &own)
    SendTo(self->attached_->Object(), e, other);
}

unsigned ContactTracker::HookOf(const Event& e) {
  static constexpr unsigned kOverlap[] = {World::kOverlapBeginHook, World::kOverlapStayHook,
                                          World::kOverlapEndHook};
  static constexpr unsigned kContact[] = {World::kContactBeginHook, World::kContactStayHook,
                                          World::kContactEndHook};
  // The phase's value is the index, so both tables must follow the order of ContactPhase: an
  // overlap's End picks kOverlap[2].
  return (e.key.trigger ? kOverlap : kContact)[static_cast<int>(e.phase)];
}

void ContactTracker::SendTo(SceneObject& target, const Event& e, Collider2D* other) {
  // A body of many shapes (a stroke) is mostly colliders, which take no hooks.
  if (!(target.TakenHooks() & HookOf(e))) return;
  NotifyContactListeners(target, HookName(e), [&](Component& c) { Call(c, e, other); });
}

const char* ContactTracker::HookName(const Event& e) {
  static const char* const kNames[2][3] = {
      {"OnContactBegin2D", "OnContactStay2D", "OnContactEnd2D"},
      {"OnOverlapBegin2D", "OnOverlapStay2D", "OnOverlapEnd2D"}};
  return kNames[e.key.trigger ? 1 : 0][static_cast<int>(e.phase)];
}

void ContactTracker::Call(Component& c, const Event& e, Collider2D* other) {
  if (e.key.trigger) {
    if (e.phase == Phase::Begin) c.OnOverlapBegin2D(other);
    if (e.phase == Phase::Stay) c.OnOverlapStay2D(other);
    if (e.phase == Phase::End) c.OnOverlapEnd2D(other);
  } else {
    if (e.phase == Phase::Begin) c.OnContactBegin2D(report_);
    if (e.phase == Phase::Stay) c.OnContactStay2D(report_);
    if (e.phase == Phase::End) c.OnContactEnd2D(report_);
  }
}

void ContactTracker::Forget(const Collider2D* collider) {
  // Erasing keeps the remaining pairs in order, so previous_ stays fit for binary search.
  std::erase_if(previous_, [collider](const Key& k) { return k.a == collider || k.b == collider; });
}

}  // namespace ink
