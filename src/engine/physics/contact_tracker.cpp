/*
 * Turns the colliders touching after a 2D physics step into begin, stay and end hooks. Touching
 * Box2D contacts and queued query pairs become entries keyed by collider ids, and merging them
 * with the last step's sorted pairs gives each pair its phase. Events and their points are copied
 * into member lists first, and hooks go out last. Begin velocities must be recorded, and query
 * pairs added, before AfterStep, which consumes both.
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

constexpr ContactHooks<Collider2D, Contact2D> kHooks = {
    {{"OnContactBegin2D", "OnContactStay2D", "OnContactEnd2D"},
     {"OnOverlapBegin2D", "OnOverlapStay2D", "OnOverlapEnd2D"}},
    {{World::kContactBeginHook, World::kContactStayHook, World::kContactEndHook},
     {World::kOverlapBeginHook, World::kOverlapStayHook, World::kOverlapEndHook}},
    {&Component::OnContactBegin2D, &Component::OnContactStay2D, &Component::OnContactEnd2D},
    {&Component::OnOverlapBegin2D, &Component::OnOverlapStay2D, &Component::OnOverlapEnd2D}};

}  // namespace

// Keeps the relative velocity, A minus B, as it is at the time of this call; by AfterStep the
// collision may already have changed it.
void ContactTracker::RecordBegin(b2Contact* contact) {
  began_.push_back(
      {contact, BodyVelocity(contact->GetFixtureA()) - BodyVelocity(contact->GetFixtureB())});
}

void ContactTracker::Collect(std::vector<Entry>& entries) const {
  for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    // A collider can own several fixtures, so contacts between its own parts are dropped here.
    if (!ca || !cb || ca == cb) continue;
    Key k;
    // The lower id comes first, whatever Box2D's fixture order: ids 7 and 3 give idA 3, idB 7.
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

void ContactTracker::AddQueryPair(Collider2D* trigger, Collider2D* other) {
  queryPairs_.push_back({TriggerKey(trigger, other), nullptr});
}

bool ContactTracker::WasTouching(const Collider2D* a, const Collider2D* b) const {
  Key k;  // pairs compare by their ids alone
  k.idA = std::min(a->id_, b->id_);
  k.idB = std::max(a->id_, b->id_);
  // The kind takes part in the comparison, so a solid contact of the same two colliders does not
  // match.
  k.trigger = true;
  return std::binary_search(previous_.begin(), previous_.end(), k);
}

void ContactTracker::AddEvent(Phase phase, const Key& key, const Entry* first, const Entry* last) {
  // Points go to the end of the shared list: with 3 already there, touches of 2 and 1 points give
  // firstPoint 3 and pointCount 3.
  Event e{phase, key, {}, {}, points_.size(), 0};
  if (key.trigger) {  // overlaps report neither points, normal nor velocity
    events_.push_back(e);
    return;
  }
  bool haveNormal = false, haveVelocity = false;
  // End passes an empty range, so its event keeps a zero point count.
  for (const Entry* it = first; it != last; ++it) {
    b2Contact* c = it->contact;
    // The key is ordered by id, the contact by fixture, so velocity and normal flip when the two
    // disagree.
    bool aFirst = ColliderOf(c->GetFixtureA()) == key.a;
    if (!haveVelocity) {
      Vec2 v = BodyVelocity(c->GetFixtureA()) - BodyVelocity(c->GetFixtureB());
      if (phase == Phase::Begin)
        for (const Began& b : began_)
          if (b.contact == c) v = b.velocity;
      e.velocityA = aFirst ? v : -v;
      haveVelocity = true;
    }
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
  // Query entries carry a null contact, which is never read because AddEvent returns early for
  // triggers.
  entries.insert(entries.end(), queryPairs_.begin(), queryPairs_.end());
  queryPairs_.clear();
  // A pair removed here but present last step gets End now, and Begin when it is next found.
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
  began_.clear();
  // The hooks may change bodies (and so Box2D's contacts): everything they need is copied above.
  SendContactEvents(events_, points_, kHooks, report_);
}

// Forgotten pairs get no End from the next merge; erasing keeps previous_ sorted for the binary
// search.
void ContactTracker::Forget(const Collider2D* collider) {
  std::erase_if(previous_, [collider](const Key& k) { return k.a == collider || k.b == collider; });
}

}  // namespace ink
