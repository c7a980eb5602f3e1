// PhysicsWorld: bringing Box2D's bodies and fixtures up to date with the scene.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/query_triggers.h"
#include "engine/physics/refused_shape.h"
#include "engine/physics/rigidbody_2d.h"

namespace ink {
namespace {

void Refuse(const Collider2D& c, const std::string& why) {
  LogRefusedShape(c, why);
}

/// Box2D asserts on a pose that is not a number; such an object stays where its body was.
bool FinitePose(const SceneObject& o) {
  Vec3 p = o.Position();
  float r = o.Rotation();
  if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(r)) return true;
  Log::Error("Physics: object '" + o.Path() +
             "' has a position or rotation that is not a number; its body does not follow it.");
  return false;
}

int ClampLayer(int layer) {
  return layer < 0 ? 0 : (layer >= kLayerCount ? kLayerCount - 1 : layer);
}

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

/// Moves a part from its collider's object space into the space of the body's object.
void ToBodySpace(ShapePart& part, const SceneObject& own, Vec2 bodyPos, float bodyRot,
                 float scale) {
  for (Vec2& p : part.points) p = Rotate(own.TransformPoint(p) - bodyPos, -bodyRot);
  part.radius *= scale;
}

b2Fixture* MakeFixture(b2Body& body, const ShapePart& part, b2FixtureDef& def) {
  b2CircleShape circle;
  b2PolygonShape polygon;
  b2EdgeShape edge;
  switch (part.kind) {
    case ShapePart::Kind::Circle:
      circle.m_p = ToB2(part.points[0]);
      circle.m_radius = part.radius;
      def.shape = &circle;
      break;
    case ShapePart::Kind::Polygon: {
      b2Vec2 v[kMaxPolygonPoints];
      for (size_t i = 0; i < part.points.size(); ++i) v[i] = ToB2(part.points[i]);
      polygon.Set(v, static_cast<int32>(part.points.size()));
      def.shape = &polygon;
      break;
    }
    case ShapePart::Kind::Segment:
      edge.SetTwoSided(ToB2(part.points[0]), ToB2(part.points[1]));
      def.shape = &edge;
      break;
  }
  return body.CreateFixture(&def);
}

/// A mass-only part's mass at density 1, as the fixture it stands for would have it.
b2MassData MassOfPart(const ShapePart& part) {
  b2MassData md{};
  if (part.kind == ShapePart::Kind::Circle) {
    b2CircleShape circle;
    circle.m_p = ToB2(part.points[0]);
    circle.m_radius = part.radius;
    circle.ComputeMass(&md, 1.0f);
  } else if (part.kind == ShapePart::Kind::Polygon) {
    b2Vec2 v[kMaxPolygonPoints];
    for (size_t i = 0; i < part.points.size(); ++i) v[i] = ToB2(part.points[i]);
    b2PolygonShape polygon;
    polygon.Set(v, static_cast<int32>(part.points.size()));
    polygon.ComputeMass(&md, 1.0f);
  }
  return md;
}

struct MassSum {
  double total = 0, cx = 0, cy = 0, inertia = 0;  // inertia about the body's origin
  void Add(const b2MassData& md) {
    total += md.mass;
    cx += static_cast<double>(md.mass) * md.center.x;
    cy += static_cast<double>(md.mass) * md.center.y;
    inertia += md.I;
  }
};

/// The body's mass data from its shapes plus `sum` (its mass-only parts) at density 1, in
/// double so that a small shape far from the body's origin keeps its inertia; scaled to `mass`
/// unless `autoMass`.
const b2MassData& MassOf(b2Body& body, MassSum sum, bool autoMass, float mass) {
  static b2MassData out;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    sum.Add(md);
  }
  double total = sum.total, cx = sum.cx, cy = sum.cy;
  if (total > 0) cx /= total, cy /= total;
  double aroundCentre = total > 0 ? sum.inertia - total * (cx * cx + cy * cy) : 0.0;
  double m = autoMass ? total : mass;
  if (!(m > 0)) m = 1;  // Box2D's own choice for a dynamic body without area
  double scaled = total > 0 && aroundCentre > 0 ? aroundCentre * (m / total) : 0.0;
  out.mass = static_cast<float>(m);
  out.center.Set(static_cast<float>(cx), static_cast<float>(cy));
  out.I = static_cast<float>(scaled + m * (cx * cx + cy * cy));
  // Box2D asserts a positive inertia about the centre, which it computes exactly like this.
  if (!(out.I - out.mass * b2Dot(out.center, out.center) > 0.0f)) out.I = 0.0f;
  return out;
}

b2FixtureDef FixtureDefOf(const Collider2D& c) {
  const PhysicsMaterial2D* m = c.Material();
  b2FixtureDef def;
  def.friction = m ? m->friction : 0.4f;
  def.restitution = m ? m->bounciness : 0.0f;
  // Fixtures keep density 0 so that Box2D never works out a mass itself: it would do so at
  // every fixture made or destroyed (slow for a long stroke), and its sum asserts when rounding
  // leaves no inertia. ApplyMass works it out once, with the same shapes at density 1.
  def.density = 0.0f;
  def.isSensor = c.IsTrigger();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  return def;
}

}  // namespace

void PhysicsWorld::Sync() {
  if (syncing_ || b2world_->IsLocked()) return;
  syncing_ = true;
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) SyncBody(*dirtyBodies_[i]);
  dirtyBodies_.clear();
  for (size_t i = 0; i < dirtyColliders_.size(); ++i) RebuildCollider(*dirtyColliders_[i]);
  dirtyColliders_.clear();
  for (size_t i = 0; i < massDirty_.size(); ++i) ApplyMass(*massDirty_[i]);
  massDirty_.clear();
  if (refilterAll_) RefilterAll();
  FollowTransforms();
  triggers_->Follow();
  syncing_ = false;
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
  rb.dirty_ = false;
  bool want = rb.IsActiveAndEnabled();
  if (!rb.body_) {
    if (want) CreateBody(rb);
    return;
  }
  bool enable = want && rb.simulated_;
  if (rb.body_->IsEnabled() == enable) return;
  if (!enable) {
    rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
    rb.angularVelocity_ = rb.body_->GetAngularVelocity() * kRadToDeg;
  }
  rb.body_->SetEnabled(enable);
  if (!enable) return;
  rb.syncedVersion_ = ~rb.Object().TransformVersion();  // teleport to the object
  // Colliders kept while the body was off look again: one still inactive leaves now.
  for (Collider2D* c : rb.colliders_) MarkCollider(*c, false);
}

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
  SceneObject& o = rb.Object();
  if (!FinitePose(o)) return;
  b2BodyDef def;
  def.type = ToB2(rb.bodyType_);
  def.position = ToB2(o.Position().xy());
  def.angle = o.Rotation() * kDegToRad;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ * kDegToRad;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.collisionDetection_ == CollisionDetectionMode2D::Continuous;
  def.gravityScale = rb.gravityScale_;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = b2world_->CreateBody(&def);
  rb.syncedVersion_ = o.TransformVersion();
  for (Collider2D* c : o.GetComponentsInChildren<Collider2D>(true))
    if (c->physics_ == this) MarkCollider(*c);
  MarkMass(rb);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
  b2Body* body = c.attached_ ? c.attached_->body_ : c.staticBody_;
  // Newest first: Box2D keeps a body's fixtures newest first and searches that list for each
  // one it destroys, so a long stroke rebuilt every frame stays cheap.
  if (body)
    for (auto it = c.fixtures_.rbegin(); it != c.fixtures_.rend(); ++it) body->DestroyFixture(*it);
  c.fixtures_.clear();
  c.massParts_.clear();
  triggers_->Remove(c);
  if (c.attached_) {
    std::erase(c.attached_->colliders_, &c);
    MarkMass(*c.attached_);
    c.attached_ = nullptr;
  }
}

void PhysicsWorld::DropStaticBody(Collider2D& c) {
  if (!c.staticBody_) return;
  b2world_->DestroyBody(c.staticBody_);
  c.staticBody_ = nullptr;
}

void PhysicsWorld::DetachColliders(Rigidbody2D& rb) {
  // Box2D destroys the fixtures with the body; the colliders fall back to static bodies.
  for (Collider2D* c : rb.colliders_) {
    triggers_->Remove(*c);
    c->fixtures_.clear();
    c->massParts_.clear();
    c->attached_ = nullptr;
    if (c->physics_ == this) MarkCollider(*c);
  }
  rb.colliders_.clear();
}

bool PhysicsWorld::KeepShape(Collider2D& c) {
  // A pooled object switched off and on again keeps its built shapes: while its body is off,
  // Box2D and the query triggers leave them out.
  if (c.shapeDirty_ || !c.attached_ || !c.attached_->body_) return false;
  if (c.fixtures_.empty() && c.queryIndex_ < 0) return false;
  b2Body& body = *c.attached_->body_;
  if (!c.IsActiveAndEnabled()) return !body.IsEnabled();
  return body.IsEnabled() && RigidbodyFor(c.Object()) == c.attached_;
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
  c.dirty_ = false;
  if (KeepShape(c)) return;
  if (GrowEdge(c)) return;
  c.shapeDirty_ = false;
  c.grownFrom_ = 0;
  DestroyFixtures(c);
  if (!c.IsActiveAndEnabled()) return DropStaticBody(c);
  c.layer_ = ClampLayer(c.Object().Layer());
  Rigidbody2D* rb = RigidbodyFor(c.Object());
  if (rb && rb->physics_ == this && !rb->body_) SyncBody(*rb);
  if (rb && rb->physics_ == this && rb->body_) {
    DropStaticBody(c);
    if (!BuildFixtures(c, *rb->body_, rb->Object())) return;
    c.attached_ = rb;
    rb->colliders_.push_back(&c);
    MarkMass(*rb);
    return;
  }
  SceneObject& o = c.Object();
  if (!c.staticBody_ && !FinitePose(o)) return;
  if (!c.staticBody_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(o.Position().xy());
    def.angle = o.Rotation() * kDegToRad;
    c.staticBody_ = b2world_->CreateBody(&def);
    c.syncedVersion_ = o.TransformVersion();
  }
  BuildFixtures(c, *c.staticBody_, o);
}

bool PhysicsWorld::BuildFixtures(Collider2D& c, b2Body& body, const SceneObject& bodyObject) {
  std::vector<ShapePart> parts;
  std::string why;
  if (!c.Describe(parts, why)) return Refuse(c, why), false;
  const SceneObject& own = c.Object();
  Vec2 s = own.LossyScale();
  float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  // The object's pose, not the body's: a body whose object code just moved is about to be
  // teleported there (FollowTransforms runs after the rebuilds).
  Vec2 bodyPos = bodyObject.Position().xy();
  float bodyRot = bodyObject.Rotation();
  c.builtScale_ = s;
  c.builtPosition_ = own.Position().xy();
  c.builtRotation_ = own.Rotation();
  for (ShapePart& part : parts) {
    ToBodySpace(part, own, bodyPos, bodyRot, scale);
    if (std::string bad = CheckPart(part); !bad.empty())
      return Refuse(c, bad + " at the object's scale"), false;
  }
  b2FixtureDef def = FixtureDefOf(c);
  c.builtAt_ = overlapPass_;
  bool query = QueryTriggers::Takes(c, body);
  std::vector<ShapePart> queryParts;
  for (ShapePart& part : parts) {
    if (part.massOnly)
      c.massParts_.push_back(std::move(part));
    else if (query)
      queryParts.push_back(std::move(part));
    else
      c.fixtures_.push_back(MakeFixture(body, part, def));
  }
  if (query && !queryParts.empty()) triggers_->Add(c, body, queryParts);
  return true;
}

bool PhysicsWorld::MayGrow(const EdgeCollider2D& e) const {
  // Only a stroke on its own body's object, built whole before with nothing else changed since:
  // its pieces then stand in the body's space exactly as a whole rebuild would place them.
  size_t kept = e.grownFrom_;
  if (kept < 2 || e.queryIndex_ >= 0 || !e.attached_ || !e.attached_->body_) return false;
  const Rigidbody2D& rb = *e.attached_;
  const SceneObject& own = e.Object();
  if (&rb.Object() != &own || !e.IsActiveAndEnabled() || !rb.body_->IsEnabled()) return false;
  if (own.LossyScale() != e.builtScale_ || own.Position().xy() != e.builtPosition_ ||
      own.Rotation() != e.builtRotation_ || RigidbodyFor(own) != &rb)
    return false;
  // The round caps go after every box: new caps that collide would change the fixtures' order.
  bool thick = e.EdgeRadius() * 2 >= kLinearSlop;
  if (thick && !e.CapsFromCircles()) return false;
  return e.fixtures_.size() == kept - 1 && e.massParts_.size() == (thick ? kept : 0);
}

bool PhysicsWorld::GrowEdge(Collider2D& c) {
  auto* edge = dynamic_cast<EdgeCollider2D*>(&c);
  if (!edge || !MayGrow(*edge)) return false;
  size_t kept = c.grownFrom_;
  Rigidbody2D& rb = *c.attached_;
  const SceneObject& own = c.Object();
  bool thick = edge->EdgeRadius() * 2 >= kLinearSlop;
  const std::vector<Vec2>& all = edge->Points();
  std::vector<Vec2> tail(all.begin() + static_cast<long>(kept - 1), all.end());
  std::vector<ShapePart> parts;
  std::string why;
  if (!DescribeEdges(tail, edge->EdgeRadius(), c.Offset(), parts, why, true)) return false;
  float scale = std::max(std::fabs(c.builtScale_.x), std::fabs(c.builtScale_.y));
  Vec2 bodyPos = own.Position().xy();
  float bodyRot = own.Rotation();
  for (ShapePart& part : parts) {
    ToBodySpace(part, own, bodyPos, bodyRot, scale);
    if (!CheckPart(part).empty()) return false;
  }
  b2FixtureDef def = FixtureDefOf(c);
  if (QueryTriggers::Takes(c, *rb.body_)) return false;
  if (!c.fixtures_.empty()) {
    const b2Fixture& first = *c.fixtures_.front();
    if (first.GetFriction() != def.friction || first.GetRestitution() != def.restitution ||
        first.IsSensor() != def.isSensor)
      return false;
  }
  c.shapeDirty_ = false;
  c.grownFrom_ = 0;
  c.builtAt_ = overlapPass_;
  // The tail repeats the last kept point's cap; that cap is built already.
  bool skippedCap = !thick;
  for (ShapePart& part : parts) {
    if (!part.massOnly)
      c.fixtures_.push_back(MakeFixture(*rb.body_, part, def));
    else if (skippedCap)
      c.massParts_.push_back(std::move(part));
    else
      skippedCap = true;
  }
  MarkMass(rb);
  return true;
}

Rigidbody2D* PhysicsWorld::RigidbodyFor(const SceneObject& o) const {
  for (const SceneObject* p = &o; p; p = p->Parent()) {
    auto it = bodyOf_.find(p);
    if (it == bodyOf_.end()) continue;
    if (it->second->DestroyPending()) return p->GetComponentInParent<Rigidbody2D>();
    return it->second;
  }
  return nullptr;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) return;
  if (b->GetType() == b2_dynamicBody) {
    MassSum massOnly;
    for (const Collider2D* c : rb.colliders_)
      for (const ShapePart& part : c->massParts_) massOnly.Add(MassOfPart(part));
    b->SetMassData(&MassOf(*b, massOnly, rb.useAutoMass_, rb.mass_));
  }
  if (rb.pendingImpulse_ != Vec2{}) b->ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
  if (rb.pendingForce_ != Vec2{}) b->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
  if (rb.pendingAngularImpulse_ != 0) b->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
  if (rb.pendingTorque_ != 0) b->ApplyTorque(rb.pendingTorque_, true);
  rb.pendingImpulse_ = rb.pendingForce_ = {};
  rb.pendingAngularImpulse_ = rb.pendingTorque_ = 0;
}

void PhysicsWorld::RefilterAll() {
  refilterAll_ = false;
  for (Collider2D* c : colliders_) {
    c->refilteredAt_ = overlapPass_;
    for (b2Fixture* f : c->fixtures_) f->Refilter();
  }
}

void PhysicsWorld::FollowTransforms() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled()) continue;
    SceneObject& o = rb->Object();
    unsigned v = o.TransformVersion();
    if (v == rb->syncedVersion_) continue;
    rb->syncedVersion_ = v;
    if (!FinitePose(o)) continue;
    Vec2 p = o.Position().xy();
    float degrees = o.Rotation();
    // Code that writes back the pose the body already has (a clamp to the view, say) is no
    // teleport: the body keeps sleeping and its contacts.
    if (FromB2(b->GetPosition()) == p && b->GetAngle() * kRadToDeg == degrees) continue;
    b->SetTransform(ToB2(p), degrees * kDegToRad);
    b->SetAwake(true);
  }
  for (Collider2D* c : colliders_) {
    SceneObject& o = c->Object();
    if (int layer = ClampLayer(o.Layer()); layer != c->layer_) {
      c->layer_ = layer;
      c->refilteredAt_ = overlapPass_;
      for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    if (!c->staticBody_) continue;
    unsigned v = o.TransformVersion();
    if (v == c->syncedVersion_) continue;
    c->syncedVersion_ = v;
    if (!FinitePose(o)) continue;
    c->staticBody_->SetTransform(ToB2(o.Position().xy()), o.Rotation() * kDegToRad);
  }
}

}  // namespace ink
