/*
 * Runs the fixed step of the 2D physics and keeps the lists it works from. Components register
 * here, and their later changes only queue them: Sync drains the dirty and mass lists, StartMoves
 * the move list. FixedStep keeps a strict order: sync, turn moves into velocities, find trigger
 * overlaps, step Box2D, restore velocities, write poses to the objects, report contacts. The lists
 * hold plain pointers, so removing a component also erases it from them.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_settings_2d.h"
#include "engine/physics/query_triggers.h"
#include "engine/physics/rigidbody_2d.h"

namespace ink {

/// Box2D's callbacks: the contact listener feeds the tracker, the filter applies our layers.
class PhysicsWorld::Callbacks : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Callbacks(PhysicsWorld& physics) : physics_(physics) {}
  void BeginContact(b2Contact* contact) override { physics_.contacts_->RecordBegin(contact); }
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return b2ContactFilter::ShouldCollide(a, b);
    // One lookup is enough because SetLayersCollide keeps the masks symmetric: for layers 7 and 8,
    // bit 8 of masks_[7] equals bit 7 of masks_[8].
    return (physics_.masks_[ca->layer_] >> cb->layer_) & 1u;
  }

 private:
  PhysicsWorld& physics_;
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(&world), b2world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  // Must come before Apply below, which only clears bits.
  std::fill(std::begin(masks_), std::end(masks_), kAllLayers);
  callbacks_ = std::make_unique<Callbacks>(*this);
  contacts_ = std::make_unique<ContactTracker>(*b2world_);
  triggers_ = std::make_unique<QueryTriggers>();
  b2world_->SetContactListener(callbacks_.get());
  b2world_->SetContactFilter(callbacks_.get());
  world.AddSystem(this);
  if (world.assets)
    if (auto all = world.assets->All<Physics2DSettings>(); !all.empty()) Apply(*all.front());
  // Components made before the physics existed join now, in creation order.
  for (Rigidbody2D* rb : world.FindAll<Rigidbody2D>()) rb->Join();
  for (Collider2D* c : world.FindAll<Collider2D>())
    if (c->Enabled()) c->Join();
}

PhysicsWorld::~PhysicsWorld() {
  world_->RemoveSystem(this);
  // The components can outlive this world, while their bodies and fixtures are freed with
  // b2world_, so each pointer into it is dropped here.
  for (Rigidbody2D* rb : bodies_) {
    rb->physics_ = nullptr;
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->dirty_ = false;
  }
  for (Collider2D* c : colliders_) {
    c->physics_ = nullptr;
    c->fixtures_.clear();
    c->staticBody_ = nullptr;
    c->attached_ = nullptr;
    c->dirty_ = false;
    c->queryIndex_ = -1;
  }
  b2world_->SetContactListener(nullptr);
  b2world_->SetContactFilter(nullptr);
}

PhysicsWorld* PhysicsWorld::Of(const World& world) {
  return world.GetSystem<PhysicsWorld>();
}

void PhysicsWorld::Apply(const Physics2DSettings& settings) {
  SetGravity(settings.gravity);
  for (auto [a, b] : settings.ignoredLayerPairs) SetLayersCollide(a, b, false);
}

Vec2 PhysicsWorld::Gravity() const {
  return FromB2(b2world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  b2world_->SetGravity(ToB2(gravity));
  // Box2D does not integrate sleeping bodies, so without waking them they would ignore the new
  // gravity.
  for (b2Body* b = b2world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (masks_[a] >> b) & 1u;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    Log::Error("SetLayersCollide: layers are 0 to 31, not " + std::to_string(a) + " and " +
               std::to_string(b) + ".");
    return;
  }
  if (collide) {
    masks_[a] |= LayerBit(b);
    masks_[b] |= LayerBit(a);
  } else {
    masks_[a] &= ~LayerBit(b);
    masks_[b] &= ~LayerBit(a);
  }
  // Contacts that already exist keep their old filter result until their fixtures are refiltered,
  // which the next Sync does.
  refilterAll_ = true;
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? masks_[layer] : 0;
}

int PhysicsWorld::BodyCount() const {
  return b2world_->GetBodyCount();
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  rb.physics_ = this;
  bodies_.push_back(&rb);
  // try_emplace keeps the first body registered for an object; a later one does not replace it.
  bodyOf_.try_emplace(&rb.Object(), &rb);
  if (rb.hasMove_ || rb.hasTurn_) QueueMove(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  // Must precede DestroyBody, which frees the fixtures: the colliders drop their pointers to them
  // and are queued for a rebuild without this body.
  DetachColliders(rb);
  if (rb.body_) b2world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  rb.physics_ = nullptr;
  std::erase(bodies_, &rb);
  if (auto it = bodyOf_.find(&rb.Object()); it != bodyOf_.end() && it->second == &rb) {
    bodyOf_.erase(it);
    for (Rigidbody2D* other : bodies_)  // another body on the same object takes its place
      if (&other->Object() == &rb.Object()) {
        bodyOf_.emplace(&rb.Object(), other);
        break;
      }
  }
  std::erase(dirtyBodies_, &rb);
  std::erase(massDirty_, &rb);
  std::erase(moves_, &rb);
  std::erase(moved_, &rb);
}

void PhysicsWorld::MarkBody(Rigidbody2D& rb) {
  if (rb.dirty_) return;
  rb.dirty_ = true;
  dirtyBodies_.push_back(&rb);
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  c.physics_ = this;
  c.id_ = nextColliderId_++;
  // The layer indexes masks_ and is a shift count, so it has to stay in range: 40 becomes 31, -2
  // becomes 0.
  c.layer_ = std::clamp(c.Object().Layer(), 0, kLayerCount - 1);
  colliders_.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  DestroyFixtures(c);
  DropStaticBody(c);
  contacts_->Forget(&c);
  c.physics_ = nullptr;
  std::erase(colliders_, &c);
  std::erase(dirtyColliders_, &c);
}

void PhysicsWorld::MarkCollider(Collider2D& c, bool shape) {
  // Once set, the flag survives later activity-only marks, so a pending shape change is not lost.
  // Both fields are updated before the early return because the collider may already be queued.
  c.shapeDirty_ = c.shapeDirty_ || shape;
  // Zero rules out GrowEdge, which needs at least two kept points, and so forces a whole rebuild.
  if (shape) c.grownFrom_ = 0;
  if (c.dirty_) return;
  c.dirty_ = true;
  dirtyColliders_.push_back(&c);
}

void PhysicsWorld::MarkMass(Rigidbody2D& rb) {
  if (std::find(massDirty_.begin(), massDirty_.end(), &rb) == massDirty_.end())
    massDirty_.push_back(&rb);
}

void PhysicsWorld::TypeChanged(Rigidbody2D& rb) {
  MarkMass(rb);
  rb.typeChangedAt_ = overlapPass_;
  // A trigger changes sides when its body starts or stops being dynamic.
  for (Collider2D* c : rb.colliders_)
    if (c->isTrigger_) MarkCollider(*c);
}

void PhysicsWorld::QueueMove(Rigidbody2D& rb) {
  if (std::find(moves_.begin(), moves_.end(), &rb) == moves_.end()) moves_.push_back(&rb);
}

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
  // StartMoves divides by dt.
  if (dt <= 0) return;
  Sync();
  StartMoves(dt);
  // Box2D tests its sensors at the poses the step starts from: so do the query triggers.
  unsigned long long pass = overlapPass_++;
  triggers_->FindOverlaps(*b2world_, masks_, *contacts_, pass);
  b2world_->Step(dt, velocityIterations, positionIterations);
  EndMoves();
  WritePoses();
  triggers_->Follow();
  contacts_->AfterStep(pass);
}

void PhysicsWorld::StartMoves(float dt) {
  moved_.clear();
  for (Rigidbody2D* rb : moves_) {
    b2Body* b = rb->body_;
    bool live = rb->Live() && b->GetType() != b2_staticBody;
    // A dynamic body's velocity still gets gravity and drag in the step: start from the one
    // that they turn into the velocity reaching the target.
    bool dynamic = b && b->GetType() == b2_dynamicBody;
    if (live && rb->hasMove_) {
      rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
      Vec2 v = (rb->moveTarget_ - FromB2(b->GetPosition())) / dt;
      // Box2D computes (v + gravity * scale * dt) / (1 + dt * damping), and this is its inverse.
      // To reach 10 upwards with dt 0.02, damping 1 and gravity -9.81, start from 10 * 1.02 +
      // 0.1962 = 10.3962.
      if (dynamic)
        v = v * (1 + dt * b->GetLinearDamping()) - Gravity() * (b->GetGravityScale() * dt);
      b->SetLinearVelocity(ToB2(v));
    }
    if (live && rb->hasTurn_) {
      rb->savedAngularVelocity_ = b->GetAngularVelocity();
      // The difference is not wrapped: going from 10 to 350 degrees asks for 340 degrees forward,
      // not 20 back.
      float w = (rb->turnTarget_ * kDegToRad - b->GetAngle()) / dt;
      if (dynamic) w *= 1 + dt * b->GetAngularDamping();
      b->SetAngularVelocity(w);
    }
    if (live) {
      b->SetAwake(true);
      // hasMove_ and hasTurn_ stay set so that EndMoves knows which velocities to restore.
      moved_.push_back(rb);
    } else {
      if (rb->body_ && rb->hasMove_) {  // a static body is simply put there
        rb->body_->SetTransform(ToB2(rb->moveTarget_), rb->body_->GetAngle());
      }
      rb->hasMove_ = rb->hasTurn_ = false;
    }
  }
  moves_.clear();
}

void PhysicsWorld::EndMoves() {
  for (Rigidbody2D* rb : moved_) {
    // Whatever the step did to a replaced velocity, collisions included, is discarded here.
    if (rb->hasMove_) rb->body_->SetLinearVelocity(ToB2(rb->savedVelocity_));
    if (rb->hasTurn_) rb->body_->SetAngularVelocity(rb->savedAngularVelocity_);
    rb->hasMove_ = rb->hasTurn_ = false;
  }
  moved_.clear();
}

void PhysicsWorld::WritePoses() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    // A body that fell asleep in this step still moved in it: write that pose once more.
    if (!b->IsAwake() && rb->restWritten_) continue;
    // In the step where a body falls asleep this is still false, so the pose is written and the
    // flag set; later steps skip it until it wakes.
    rb->restWritten_ = !b->IsAwake();
    SceneObject& o = rb->Object();
    Vec2 p = FromB2(b->GetPosition());
    float degrees = b->GetAngle() * kRadToDeg;
    if (!o.Parent()) {
      Vec3 local = o.LocalPosition();
      // Physics owns only x and y; the object keeps its own z.
      if (local.x != p.x || local.y != p.y) o.SetLocalPosition({p.x, p.y, local.z});
      if (o.LocalRotation() != degrees) o.SetLocalRotation(degrees);
    } else {
      o.SetPosition({p.x, p.y, o.Position().z});
      o.SetRotation(degrees);
    }
    // Taken after the writes above, so FollowTransforms does not mistake them for a move made by
    // code.
    rb->syncedVersion_ = o.TransformVersion();
  }
}

}  // namespace ink
