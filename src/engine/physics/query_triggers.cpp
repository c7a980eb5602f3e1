/*
 * Gives the tree a raw pointer to each trigger piece as its proxy's user data, so a tree hit leads
 * through the piece's owner to the collider and body. Add and Remove keep entries_ and the
 * colliders' queryIndex_ in step, and Follow moves the proxies after bodies have moved. Gather and
 * RayCast search that tree, so they may miss a piece whose body moved since the last Follow.
 * FindOverlaps leaves the tree alone: it asks the b2World about the box of each piece at the
 * body's current pose and hands the touching pairs to the tracker.
 */
#include "engine/physics/query_triggers.h"

#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody_2d.h"

namespace ink {

bool QueryTriggers::Takes(const Collider2D& c, const b2Body& body) {
  return c.IsTrigger() && body.GetType() != b2_dynamicBody;
}

const b2Shape& QueryTriggers::Piece::Shape() const {
  switch (kind) {
    case ShapePart::Kind::Circle:
      return circle;
    case ShapePart::Kind::Polygon:
      return polygon;
    case ShapePart::Kind::Segment:
      return edge;
  }
  return circle;
}

bool QueryTriggers::Visible(const Piece& p, uint32_t mask) {
  // The layer picks one bit: a mask of 8 shows only layer 3, since 8 >> 3 is 1. Layers must stay
  // within 0 to 31, the width of the mask.
  return p.owner->body->IsEnabled() && ((mask >> p.owner->collider->Layer()) & 1u);
}

void QueryTriggers::Add(Collider2D& c, b2Body& body, const std::vector<ShapePart>& parts) {
  auto e = std::make_unique<Entry>();
  e->collider = &c;
  e->body = &body;
  e->at = body.GetTransform();
  // The tree keeps the address of each piece, so the vector gets its full size here and must not
  // grow later. The entry sits on the heap for the same reason: owner stays right when entries_
  // reallocates.
  e->pieces.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    const ShapePart& part = parts[i];
    Piece& p = e->pieces[i];
    p.owner = e.get();
    p.kind = part.kind;
    switch (part.kind) {
      case ShapePart::Kind::Circle:
        p.circle.m_p = ToB2(part.points[0]);
        p.circle.m_radius = part.radius;
        break;
      case ShapePart::Kind::Polygon: {
        b2Vec2 v[kMaxPolygonPoints];
        for (size_t k = 0; k < part.points.size(); ++k) v[k] = ToB2(part.points[k]);
        p.polygon.Set(v, static_cast<int32>(part.points.size()));
        break;
      }
      case ShapePart::Kind::Segment:
        p.edge.SetTwoSided(ToB2(part.points[0]), ToB2(part.points[1]));
        break;
    }
    b2AABB box;
    p.Shape().ComputeAABB(&box, e->at, 0);
    p.proxy = tree_.CreateProxy(box, &p);
  }
  c.queryIndex_ = static_cast<int>(entries_.size());
  entries_.push_back(std::move(e));
}

void QueryTriggers::Remove(Collider2D& c) {
  if (c.queryIndex_ < 0) return;
  size_t i = static_cast<size_t>(c.queryIndex_);
  // Proxies go first, while the pieces they point to still exist.
  for (const Piece& p : entries_[i]->pieces) tree_.DestroyProxy(p.proxy);
  // Order does not matter here: the tracker sorts the pairs.
  if (i + 1 != entries_.size()) {
    // The last entry fills the gap: removing index 1 of 4 moves entry 3 to slot 1 and sets its
    // collider's index to 1. Only the unique_ptr moves, so piece addresses in the tree stay valid.
    entries_[i] = std::move(entries_.back());
    entries_[i]->collider->queryIndex_ = static_cast<int>(i);
  }
  entries_.pop_back();
  c.queryIndex_ = -1;
}

void QueryTriggers::Follow() {
  for (const auto& e : entries_) {
    const b2Transform& xf = e->body->GetTransform();
    if (xf.p == e->at.p && xf.q.s == e->at.q.s && xf.q.c == e->at.q.c) continue;
    // The tree stretches the box along this displacement. A pure turn gives zero here, yet the box
    // is still recomputed.
    b2Vec2 moved = xf.p - e->at.p;
    for (Piece& p : e->pieces) {
      b2AABB box;
      p.Shape().ComputeAABB(&box, xf, 0);
      tree_.MoveProxy(p.proxy, box, moved);
    }
    e->at = xf;
  }
}

/// The fixtures that one trigger piece touches: of dynamic bodies, or of any body for a trigger
/// whose kinematic body asks for full kinematic contacts.
class QueryTriggers::PieceOverlaps : public b2QueryCallback {
 public:
  PieceOverlaps(const uint32_t* masks, ContactTracker& tracker, unsigned long long pass)
      : masks_(masks), tracker_(tracker), pass_(pass) {}

  void Set(Collider2D* trigger, b2Body* body, const b2Shape* shape, bool active, bool anyBody) {
    trigger_ = trigger;
    body_ = body;
    shape_ = shape;
    active_ = active;
    anyBody_ = anyBody;
    fresh_ = trigger->builtAt_ == pass_;
  }

  bool ReportFixture(b2Fixture* f) override {
    b2Body* other = f->GetBody();
    // Returning true carries on with the query; false would end it at this fixture.
    if (other == body_ || (!anyBody_ && other->GetType() != b2_dynamicBody)) return true;
    Collider2D* oc = ColliderOf(f);
    if (!oc || !((masks_[trigger_->layer_] >> oc->layer_) & 1u)) return true;
    // Box2D pairs a shape whose layers changed only after the step (it keeps pairs it had).
    bool refiltered = trigger_->refilteredAt_ == pass_ || oc->refilteredAt_ == pass_;
    // After a layer change a new pair waits for a later pass, while one that already touched goes
    // on to the test below.
    if (refiltered && !tracker_.WasTouching(trigger_, oc)) return true;
    bool touching;
    // The world query compares enlarged boxes, so a reported fixture may not touch at all; the
    // exact test decides.
    if (active_ || other->IsAwake())
      touching =
          b2TestOverlap(shape_, 0, f->GetShape(), 0, body_->GetTransform(), other->GetTransform());
    else  // Box2D leaves a pair of two resting bodies as it was
      touching = !fresh_ && oc->builtAt_ != pass_ && tracker_.WasTouching(trigger_, oc);
    if (touching) tracker_.AddQueryPair(trigger_, oc);
    return true;
  }

 private:
  const uint32_t* masks_;
  ContactTracker& tracker_;
  unsigned long long pass_;
  Collider2D* trigger_ = nullptr;
  b2Body* body_ = nullptr;
  const b2Shape* shape_ = nullptr;
  bool active_ = false, fresh_ = false, anyBody_ = false;
};

void QueryTriggers::FindOverlaps(b2World& world, const uint32_t* masks, ContactTracker& tracker,
                                 unsigned long long pass) {
  PieceOverlaps finder(masks, tracker, pass);
  for (const auto& e : entries_) {
    b2Body* body = e->body;
    if (!body->IsEnabled()) continue;
    bool kinematic = body->GetType() == b2_kinematicBody;
    bool active = kinematic && body->IsAwake();
    const Rigidbody2D* rb = e->collider->attached_;
    bool anyBody = kinematic && rb && rb->UseFullKinematicContacts();
    const b2Transform& xf = body->GetTransform();
    for (const Piece& p : e->pieces) {
      b2AABB box;
      p.Shape().ComputeAABB(&box, xf, 0);
      finder.Set(e->collider, body, &p.Shape(), active, anyBody);
      world.QueryAABB(&finder, box);
    }
  }
}

// Appends without clearing `out`. Each shape pointer leads into a stored piece and is good only
// until that collider is removed.
void QueryTriggers::Gather(const b2AABB& box, uint32_t mask, std::vector<QueryShape>& out) const {
  struct Callback {
    const QueryTriggers& self;
    uint32_t mask;
    std::vector<QueryShape>& out;
    bool QueryCallback(int32 id) {
      const Piece& p = *static_cast<const Piece*>(self.tree_.GetUserData(id));
      if (Visible(p, mask))
        out.push_back({&p.Shape(), p.owner->body->GetTransform(), p.owner->collider});
      return true;
    }
  };
  Callback cb{*this, mask, out};
  tree_.Query(&cb, box);
}

}  // namespace ink
