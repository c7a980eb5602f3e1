// PhysicsWorld3D: making Bullet's objects from the scene, and keeping them where the scene
// puts them.

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/refused_shape.h"
#include "engine/physics3d/bullet_internal.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_world_3d.h"
#include "engine/physics3d/physics_world_3d_built.h"
#include "engine/physics3d/rigidbody.h"

namespace ink {
namespace {

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// The collider's pose in the world: its object's, moved by the offset (scaled and turned with
/// the object).
btTransform ColliderPose(const Collider& c) {
  // The offset is scaled per axis first, then pose() turns and moves it with the object. With the
  // object at (10, 0, 0), scale (2, 1, 1), offset (1, 0, 0) and no rotation, the origin becomes
  // (12, 0, 0). The rotation stays the object's own.
  btTransform pose = PoseOf(c.Object());
  Vec3 s = ScaleOf(c.Object()), o = c.Offset();
  pose.setOrigin(pose(ToBt({o.x * s.x, o.y * s.y, o.z * s.z})));
  return pose;
}

bool FinitePose(const SceneObject& o) {
  return Finite(o.Position()) && o.Rotation3D().Finite();
}

/// Bullet's broadphase filter of an object: a moving one meets everything, a still one all but
/// the other still ones.
struct Filter {
  int group, mask;
};
// Bullet lets a pair through only when each side's group is in the other's mask. Callers pass true
// just for dynamic bodies and triggers attached to them, so a kinematic body counts as still and
// never meets static shapes.
Filter FilterOf(bool moving) {
  if (moving) return {btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter};
  return {btBroadphaseProxy::StaticFilter,
          btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter};
}

}  // namespace

btTransform PoseOf(const SceneObject& o) {
  return btTransform(ToBt(o.Rotation3D()), ToBt(o.Position()));
}

// Multiplies the local scales up the parent chain, axis by axis, and drops the sign at the end: -2
// under a parent of 3 gives 6.
Vec3 ScaleOf(const SceneObject& o) {
  Vec3 s = o.LocalScale();
  for (const SceneObject* p = o.Parent(); p; p = p->Parent()) {
    Vec3 ps = p->LocalScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Collider* ColliderAt(const btCollisionObject* object, int index) {
  void* owner = object->getUserPointer();
  if (!owner) return nullptr;
  // The user index tells which type the untyped user pointer has, so it must be checked before
  // either cast.
  if (object->getUserIndex() == kOwnedByCollider) return static_cast<Collider*>(owner);
  if (object->getUserIndex() != kOwnedByBody) return nullptr;
  // BuildBody fills parts_ in the order of the compound's children, so a contact's child index is
  // also an index into parts_.
  const std::vector<Collider*>& parts = static_cast<Rigidbody*>(owner)->parts_;
  if (index >= 0 && index < static_cast<int>(parts.size())) return parts[index];
  // Without a usable child index, a lone part is still certain. With several parts the answer is
  // null, and the contact tracker skips that point.
  return parts.size() == 1 ? parts[0] : nullptr;
}

// Saves the velocities first, while the bodies still exist, then clears every pointer into Bullet,
// then frees the objects. Running it twice is harmless to the saved velocities, because the second
// pass finds body_ null. Without a Bullet world built_ is empty, so bullet_ is not touched.
void PhysicsWorld3D::TearDown() {
  for (Rigidbody* rb : bodies_) {
    if (rb->body_ && rb->bodyType_ == RigidbodyType::Dynamic) {
      rb->velocity_ = FromBt(rb->body_->getLinearVelocity());
      rb->angularVelocity_ = FromBt(rb->body_->getAngularVelocity());
    }
    rb->body_ = nullptr;
    rb->parts_.clear();
  }
  for (Collider* c : colliders_) {
    c->object_ = nullptr;
    c->attached_ = nullptr;
    c->built_ = false;
  }
  // Bullet's world holds plain pointers, so each object has to leave it before built_ frees them.
  for (auto& built : built_) bullet_->world.removeCollisionObject(built->object.get());
  built_.clear();
}

void PhysicsWorld3D::Rebuild() {
  rebuild_ = false;
  TearDown();
  // Bodies come first: BuildBody marks the colliders it takes as built_, and the loop below relies
  // on that and on body_ being set.
  for (Rigidbody* rb : bodies_)
    if (rb->IsActiveAndEnabled() && FinitePose(rb->Object())) BuildBody(*rb);
  for (Collider* c : colliders_) {
    if (c->built_ || !c->IsActiveAndEnabled()) continue;
    Rigidbody* owner = c->Object().GetComponentInParent<Rigidbody>();
    if (owner && !owner->body_) continue;   // under a disabled body: out of the simulation
    if (owner && !c->isTrigger_) continue;  // a part of its body that was refused
    // What is left here is a collider with no Rigidbody above it, or a trigger, with or without
    // one.
    BuildOwnObject(*c, owner);
  }
}

namespace {

/// The collider's shape, or null after one error (per change of its shape) saying why not.
std::unique_ptr<btCollisionShape> CheckedShape(Collider& c, bool& refusalLogged) {
  std::string why;
  std::unique_ptr<btCollisionShape> shape;
  if (!FinitePose(c.Object()))
    why = "its object's position or rotation is not a number";
  else if (!Finite(c.Offset()))
    why = "its offset is not a number";
  else
    shape = c.MakeShape(ScaleOf(c.Object()), why);
  // The flag is the collider's own, passed by reference. Any change in the scene rebuilds
  // everything, so without it one bad collider would log again on each rebuild.
  if (!shape && !refusalLogged) {
    LogRefusedShape(c, why);
    refusalLogged = true;
  }
  return shape;
}

}  // namespace

void PhysicsWorld3D::BuildBody(Rigidbody& rb) {
  auto built = std::make_unique<Built>();
  auto compound = std::make_unique<btCompoundShape>();
  // Child shapes are placed relative to the body. With the body at (5, 0, 0) and a collider at (7,
  // 1, 0), both unrotated, the child sits at (2, 1, 0).
  btTransform toBody = PoseOf(rb.Object()).inverse();
  for (Collider* c : colliders_) {
    if (c->isTrigger_ || !c->IsActiveAndEnabled()) continue;
    if (c->Object().GetComponentInParent<Rigidbody>() != &rb) continue;
    std::unique_ptr<btCollisionShape> shape = CheckedShape(*c, c->refusalLogged_);
    if (!shape) continue;
    // The compound keeps only a plain pointer to the child, so built->shapes must own it. A
    // refused shape is skipped before this point, which keeps parts_ and the children in step.
    compound->addChildShape(toBody * ColliderPose(*c), shape.get());
    built->shapes.push_back(std::move(shape));
    rb.parts_.push_back(c);
    c->attached_ = &rb;
    c->built_ = true;
  }
  bool dynamic = rb.bodyType_ == RigidbodyType::Dynamic;
  // Bullet treats a mass of 0 as immovable, which is what kinematic and static bodies need.
  btScalar mass = dynamic ? rb.mass_ : 0;
  btVector3 inertia(0, 0, 0);
  if (dynamic && compound->getNumChildShapes() > 0) compound->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
  info.m_startWorldTransform = PoseOf(rb.Object());
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(&rb);
  body->setUserIndex(kOwnedByBody);
  if (rb.bodyType_ == RigidbodyType::Kinematic) {
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Bullet derives a kinematic body's velocity from its change of pose, but skips sleeping ones,
    // so this body must not fall asleep.
    body->setActivationState(DISABLE_DEACTIVATION);
  }
  Filter filter = FilterOf(dynamic);
  bullet_->world.addRigidBody(body.get(), filter.group, filter.mask);
  if (dynamic) {
    if (!rb.useGravity_) {  // none now, and none when the world's own gravity changes
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      // addRigidBody has just given the body the world's gravity, so clearing it any earlier would
      // be undone.
      body->setGravity(btVector3(0, 0, 0));
    }
    // These are the values TearDown saved from the previous body, so a rebuild does not stop
    // motion.
    body->setLinearVelocity(ToBt(rb.velocity_));
    body->setAngularVelocity(ToBt(rb.angularVelocity_));
  }
  rb.body_ = body.get();
  // The body starts at the object's present pose; recording the version keeps FollowObjects from
  // treating it as a teleport in the same step.
  rb.syncedVersion_ = rb.Object().TransformVersion();
  rb.restWritten_ = false;
  built->shapes.push_back(std::move(compound));
  built->object = std::move(body);
  built_.push_back(std::move(built));
}

// Needs owner, when given, to have its body_ already; Rebuild skips the collider otherwise.
void PhysicsWorld3D::BuildOwnObject(Collider& c, Rigidbody* owner) {
  std::unique_ptr<btCollisionShape> shape = CheckedShape(c, c.refusalLogged_);
  if (!shape) return;
  auto built = std::make_unique<Built>();
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(shape.get());
  object->setWorldTransform(ColliderPose(c));
  object->setUserPointer(&c);
  object->setUserIndex(kOwnedByCollider);
  bool moving = owner && owner->bodyType_ == RigidbodyType::Dynamic;
  int flags = object->getCollisionFlags();
  // Bullet still finds contacts for such an object, so overlaps can be reported, but it pushes
  // nothing.
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!moving) flags |= btCollisionObject::CF_STATIC_OBJECT;
  object->setCollisionFlags(flags);
  // Bullet skips a pair when both sides are asleep. A trigger that stays awake is still tested
  // against a body resting inside it.
  if (c.isTrigger_) object->setActivationState(DISABLE_DEACTIVATION);
  if (owner) {
    // A trigger never overlaps the body it moves with.
    object->setIgnoreCollisionCheck(owner->body_, true);
    // Each side keeps its own ignore list with a plain pointer to the other. TearDown frees both
    // together, so neither list outlives its entry.
    owner->body_->setIgnoreCollisionCheck(object.get(), true);
  }
  Filter filter = FilterOf(moving);
  bullet_->world.addCollisionObject(object.get(), filter.group, filter.mask);
  c.object_ = object.get();
  c.attached_ = owner;
  c.built_ = true;
  built->shapes.push_back(std::move(shape));
  built->object = std::move(object);
  built_.push_back(std::move(built));
}

void PhysicsWorld3D::FollowObjects() {
  for (Rigidbody* rb : bodies_) {
    btRigidBody* b = rb->body_;
    if (!b) continue;
    SceneObject& o = rb->Object();
    unsigned v = o.TransformVersion();
    // WritePoses records the version after its own writes, so only other moves get past this test.
    // A pose that is not finite leaves the version unrecorded and is looked at again next step.
    if (v == rb->syncedVersion_ || !FinitePose(o)) continue;
    rb->syncedVersion_ = v;
    b->setWorldTransform(PoseOf(o));
    // A kinematic body keeps its last pose as the step's start, so Bullet sees it move there
    // (and pushes what is in the way); the others are put there.
    if (rb->bodyType_ == RigidbodyType::Kinematic) continue;
    b->setInterpolationWorldTransform(b->getWorldTransform());
    // Wakes a sleeping body so it reacts to its new surroundings; its velocity is left as it was.
    b->activate(true);
    rb->restWritten_ = false;
  }
  // These have no version check and are placed anew each step. A trigger on a dynamic body
  // therefore uses the pose written after the previous step.
  for (Collider* c : colliders_)
    if (c->object_ && FinitePose(c->Object())) c->object_->setWorldTransform(ColliderPose(*c));
}

}  // namespace ink
