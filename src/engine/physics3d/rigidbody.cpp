/*
 * Holds a body's settings and passes changes to the 3D physics world, which owns the Bullet body.
 * Activation registers the component with the world of its object; after that the setters for
 * type, mass and gravity store a value and mark the world as changed. Velocity is different, being
 * read from and written to the live body when there is one.
 */
#include "engine/physics3d/rigidbody.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics3d/bullet_internal.h"
#include "engine/physics3d/physics_world_3d.h"

namespace ink {

INK_TYPE(Rigidbody, Component) {
  b.Method("SetUseGravity", &Rigidbody::SetUseGravity);
}

Rigidbody::~Rigidbody() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::Changed() {
  if (physics_) physics_->MarkChanged();
}

// An already registered component skips AddBody, so activating it again only marks the change.
// Without a physics world nothing is registered and Changed does nothing.
void Rigidbody::Join() {
  if (!physics_)
    if (PhysicsWorld3D* p = PhysicsWorld3D::Of(Object().GetWorld())) p->AddBody(*this);
  Changed();
}

void Rigidbody::OnActivated() {
  Join();
}

// The component stays registered here; only destruction removes it from the physics world.
void Rigidbody::OnDeactivated() {
  Changed();
}

void Rigidbody::OnDestroyed() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::SetBodyType(RigidbodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  Changed();
}

void Rigidbody::SetMass(float mass) {
  // The negated comparison also catches NaN, because NaN > 0 is false; isfinite then rejects
  // infinity.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("Rigidbody of object '" + Object().Name() +
               "': a mass must be a number above 0; the call is ignored.");
    return;
  }
  mass_ = mass;
  Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity == useGravity_) return;
  useGravity_ = useGravity;
  Changed();
}

Vec3 Rigidbody::Velocity() const {
  return body_ ? FromBt(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  if (!(std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z))) {
    Log::Error("Rigidbody of object '" + Object().Name() +
               "': SetVelocity needs finite numbers; the call is ignored.");
    return;
  }
  velocity_ = velocity;
  // Bullet does not move a sleeping body, so the body is woken for the new velocity to take
  // effect.
  if (body_ && bodyType_ == RigidbodyType::Dynamic) {
    body_->setLinearVelocity(ToBt(velocity));
    body_->activate(true);
  }
}

void Rigidbody::Serialize(Fields& f) {
  Super::Serialize(f);
  int type = static_cast<int>(bodyType_);
  // The names must stay in the order of the enum's values: "Kinematic" is index 1, which is
  // RigidbodyType::Kinematic.
  f.Enum("bodyType", type, {"Dynamic", "Kinematic", "Static"});
  bodyType_ = static_cast<RigidbodyType>(type);
  f.Field("mass", mass_);
  if (!(mass_ > 0) || !std::isfinite(mass_))
    throw DataError(f.Where("mass") + ": expected a mass above 0");
  f.Field("useGravity", useGravity_);
  f.Field("velocity", velocity_);
  if (!(std::isfinite(velocity_.x) && std::isfinite(velocity_.y) && std::isfinite(velocity_.z)))
    throw DataError(f.Where("velocity") + ": expected finite numbers");
}

}  // namespace ink
