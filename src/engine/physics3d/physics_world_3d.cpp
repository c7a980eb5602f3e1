#include "engine/physics3d/physics_world_3d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics3d/bullet_internal.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/contact_tracker_3d.h"
#include "engine/physics3d/physics_world_3d_built.h"
#include "engine/physics3d/rigidbody.h"

namespace ink {

PhysicsWorld3D::PhysicsWorld3D(World& world)
    : world_(&world), contacts_(std::make_unique<ContactTracker3D>()) {
  world.AddSystem(this);
  // Components made before the physics existed join now, in creation order.
  for (Rigidbody* rb : world.FindAll<Rigidbody>())
    if (rb->Enabled()) rb->Join();
  for (Collider* c : world.FindAll<Collider>())
    if (c->Enabled()) c->Join();
}

PhysicsWorld3D::~PhysicsWorld3D() {
  world_->RemoveSystem(this);
  TearDown();
  for (Rigidbody* rb : bodies_) rb->physics_ = nullptr;
  for (Collider* c : colliders_) c->physics_ = nullptr;
}

PhysicsWorld3D* PhysicsWorld3D::Of(const World& world) {
  return world.GetSystem<PhysicsWorld3D>();
}

void PhysicsWorld3D::EnsureBullet() {
  if (bullet_) return;
  bullet_ = std::make_unique<Bullet>();
  bullet_->world.setGravity(ToBt(gravity_));
}

void PhysicsWorld3D::SetGravity(Vec3 gravity) {
  if (!(std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z))) {
    Log::Error("PhysicsWorld3D: SetGravity needs finite numbers; the call is ignored.");
    return;
  }
  gravity_ = gravity;
  if (!bullet_) return;
  bullet_->world.setGravity(ToBt(gravity));
  // Bodies take the world's gravity when they are added; give the ones in it the new one.
  MarkChanged();
}

void PhysicsWorld3D::AddBody(Rigidbody& rb) {
  EnsureBullet();
  rb.physics_ = this;
  bodies_.push_back(&rb);
  MarkChanged();
}

void PhysicsWorld3D::RemoveBody(Rigidbody& rb) {
  // Bullet's objects point at the components: none may outlive the one that leaves.
  TearDown();
  rb.physics_ = nullptr;
  std::erase(bodies_, &rb);
  MarkChanged();
}

void PhysicsWorld3D::AddCollider(Collider& c) {
  EnsureBullet();
  c.physics_ = this;
  c.id_ = nextColliderId_++;
  colliders_.push_back(&c);
  MarkChanged();
}

void PhysicsWorld3D::RemoveCollider(Collider& c) {
  TearDown();
  contacts_->Forget(&c);
  c.physics_ = nullptr;
  std::erase(colliders_, &c);
  MarkChanged();
}

void PhysicsWorld3D::FixedStep(float dt) {
  if (!bullet_ || dt <= 0) return;
  if (rebuild_) Rebuild();
  FollowObjects();
  for (Rigidbody* rb : bodies_)
    if (rb->body_) rb->velocityBeforeStep_ = FromBt(rb->body_->getLinearVelocity());
  bullet_->world.stepSimulation(dt, 0, dt);  // no sub-steps: exactly one step of dt
  WritePoses();
  contacts_->AfterStep(bullet_->dispatcher);
}

void PhysicsWorld3D::WritePoses() {
  for (Rigidbody* rb : bodies_) {
    btRigidBody* b = rb->body_;
    if (!b || rb->bodyType_ != RigidbodyType::Dynamic) continue;
    // A body that fell asleep in this step still moved in it: write that pose once more.
    if (!b->isActive() && rb->restWritten_) continue;
    rb->restWritten_ = !b->isActive();
    SceneObject& o = rb->Object();
    const btTransform& t = b->getWorldTransform();
    o.SetPosition(FromBt(t.getOrigin()));
    o.SetRotation3D(FromBt(t.getRotation()));
    rb->syncedVersion_ = o.TransformVersion();
  }
}

}  // namespace ink
