#include "engine/physics3d/contact_tracker_3d.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/contact_listeners.h"
#include "engine/physics3d/bullet_internal.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"

namespace ink {
namespace {

// Bullet keeps a manifold's points until they drift this far apart; a pair counts as touching
// while a point is within this distance, so resting shapes do not flicker between End and Begin.
constexpr float kContactOffset = 0.01f;

// Every object may take the 3D hooks: the World learns only which objects skip the 2D ones.
constexpr ContactHooks<Collider, Contact> kHooks = {
    {{"OnContactBegin", "OnContactStay", "OnContactEnd"},
     {"OnOverlapBegin", "OnOverlapStay", "OnOverlapEnd"}},
    {{0, 0, 0}, {0, 0, 0}},
    {&Component::OnContactBegin, &Component::OnContactStay, &Component::OnContactEnd},
    {&Component::OnOverlapBegin, &Component::OnOverlapStay, &Component::OnOverlapEnd}};

}  // namespace

// A side without a body counts as standing still. The velocity from before the step is used for
// Begin, since by now the solver has already slowed or reversed the bodies and the impact speed
// would be lost.
Vec3 ContactTracker3D::VelocityOf(const Collider* c, bool beforeStep) {
  const Rigidbody* rb = c->AttachedRigidbody();
  if (!rb || !rb->HasBody()) return {};
  return beforeStep ? rb->velocityBeforeStep_ : rb->Velocity();
}

void ContactTracker3D::Collect(btDispatcher& dispatcher, std::vector<Point>& points) const {
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kContactOffset) continue;
      Collider* ca = ColliderAt(m->getBody0(), p.m_index0);
      Collider* cb = ColliderAt(m->getBody1(), p.m_index1);
      if (!ca || !cb || ca == cb) continue;
      // The null test matters: two colliders without a body both hold null, and a bare comparison
      // would take them for parts of one body.
      if (ca->AttachedRigidbody() && ca->AttachedRigidbody() == cb->AttachedRigidbody()) continue;
      // Bullet's normal lies on body 1 and points towards body 0.
      Vec3 normal0 = FromBt(p.m_normalWorldOnB);
      // Bullet may list a pair either way round. Putting the lower id first gives the pair the
      // same key in every step, so it can be matched with the previous one; the normal turns with
      // the swap.
      if (ca->id_ > cb->id_) {
        std::swap(ca, cb);
        normal0 = normal0 * -1.0f;
      }
      Point out;
      out.key = {ca->id_, cb->id_, ca->IsTrigger() || cb->IsTrigger(), ca, cb};
      out.position = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      out.normalA = normal0;
      points.push_back(out);
    }
  }
  // The manifolds' order is Bullet's own and deterministic; the stable sort keeps it in a pair.
  std::stable_sort(points.begin(), points.end(),
                   [](const Point& x, const Point& y) { return x.key < y.key; });
}

void ContactTracker3D::AddEvent(Phase phase, const Key& key, const Point* first,
                                const Point* last) {
  // Positions are appended to the shared list and found by index, as pointers would break when it
  // grows. With 3 positions stored, a pair with 2 points gets firstPoint 3 and pointCount 2.
  Event e{phase, key, {}, {}, points_.size(), 0};
  e.velocityA = VelocityOf(key.a, phase == Phase::Begin) - VelocityOf(key.b, phase == Phase::Begin);
  if (!key.trigger && first != last) {
    e.normalA = first->normalA;
    for (const Point* p = first; p != last; ++p) points_.push_back(p->position);
  }
  e.pointCount = points_.size() - e.firstPoint;
  events_.push_back(e);
}

void ContactTracker3D::AfterStep(btDispatcher& dispatcher) {
  std::vector<Point> points;
  Collect(dispatcher, points);
  events_.clear();
  points_.clear();
  MergeContactPhases(points, previous_,
                     [this](Phase phase, const Key& key, const Point* first, const Point* last) {
                       AddEvent(phase, key, first, last);
                     });
  // The hooks may change the scene: everything they need is copied above.
  SendContactEvents(events_, points_, kHooks, report_);
}

// Without its key in previous_, the pair cannot come up as ended, and no pointer to the dead
// collider stays behind. Erasing keeps the rest sorted.
void ContactTracker3D::Forget(const Collider* collider) {
  std::erase_if(previous_, [collider](const Key& k) { return k.a == collider || k.b == collider; });
}

}  // namespace ink
