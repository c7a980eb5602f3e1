/*
 * Keeps the settings of a body in the component and copies them to the Box2D body if there is one,
 * so setters work before and after it is made. Work that belongs to PhysicsWorld, such as
 * enabling, mass and moves, is queued there through MarkBody, MarkMass and QueueMove. Join
 * registers the component on activation, and OnDestroyed or the destructor takes it out. Forces
 * that come before the body add up in the pending fields.
 */
#include "engine/physics/rigidbody_2d.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace ink {

INK_TYPE(Rigidbody2D, Component) {
  b.Method("WakeUp", &Rigidbody2D::WakeUp);
  b.Method("SetSimulated", &Rigidbody2D::SetSimulated);
  b.Method("SetGravityScale", &Rigidbody2D::SetGravityScale);
}

namespace {

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// Returns `finite` unchanged, so a setter can check, log and leave in one line. It has to come
// before the setter stores its value.
bool Rigidbody2D::Accepts(const char* what, bool finite) const {
  // Box2D asserts on non-numbers; the call is dropped instead of the game.
  if (!finite)
    Log::Error("Rigidbody2D of object '" + Object().Name() + "': " + what +
               " needs finite numbers; the call is ignored.");
  return finite;
}

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->RemoveBody(*this);
}

bool Rigidbody2D::Live() const {
  return body_ && body_->IsEnabled();
}

void Rigidbody2D::Changed() {
  if (physics_) physics_->MarkBody(*this);
}

void Rigidbody2D::Join() {
  // A component that is already registered is not added twice; reactivation only queues it again.
  // If the world has no physics, physics_ stays null and Changed does nothing.
  if (!physics_)
    if (PhysicsWorld* p = PhysicsWorld::Of(Object().GetWorld())) p->AddBody(*this);
  Changed();
}

void Rigidbody2D::OnActivated() {
  Join();
}

void Rigidbody2D::OnDeactivated() {
  Changed();
}

void Rigidbody2D::OnDestroyed() {
  if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (!body_) return;
  // Indexed by RigidbodyType2D, whose order differs from Box2D's: Dynamic is 0 here, but
  // b2_staticBody is 0 there, so a plain cast would swap the two.
  static const b2BodyType kTypes[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
  body_->SetType(kTypes[static_cast<int>(type)]);
  physics_->TypeChanged(*this);
}

Vec2 Rigidbody2D::Velocity() const {
  // A disabled body is passed over in favour of the stored velocity_. Position and Rotation
  // differ: they read the body even while it is disabled.
  return Live() ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  if (!Accepts("SetVelocity", Finite(velocity))) return;
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  return Live() ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!Accepts("SetAngularVelocity", std::isfinite(degreesPerSecond))) return;
  angularVelocity_ = degreesPerSecond;
  // Degrees are stored and radians go to Box2D: 180 is kept as 180 and passed on as about 3.14.
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::Position() const {
  return body_ ? FromB2(body_->GetPosition()) : Object().Position().xy();
}

float Rigidbody2D::Rotation() const {
  return body_ ? body_->GetAngle() * kRadToDeg : Object().Rotation();
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (!Accepts("MovePosition", Finite(position))) return;
  // Stored even without physics_. Move and turn have separate flags, so one step can carry both.
  moveTarget_ = position;
  hasMove_ = true;
  if (physics_) physics_->QueueMove(*this);
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!Accepts("MoveRotation", std::isfinite(degrees))) return;
  turnTarget_ = degrees;
  hasTurn_ = true;
  if (physics_) physics_->QueueMove(*this);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!Accepts("AddForce", Finite(force))) return;
  bool impulse = mode == ForceMode2D::Impulse;
  // Forces and impulses are summed apart, since they act differently once applied: (1, 0) and then
  // (2, 0) as Force leave pendingForce_ at (3, 0).
  if (!body_) {
    (impulse ? pendingImpulse_ : pendingForce_) += force;
    return;
  }
  if (impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Accepts("AddTorque", std::isfinite(torque))) return;
  bool impulse = mode == ForceMode2D::Impulse;
  if (!body_) {
    (impulse ? pendingAngularImpulse_ : pendingTorque_) += torque;
    return;
  }
  // The `true` wakes a sleeping body, which would otherwise ignore the torque. No conversion from
  // degrees happens here, unlike for the angular velocity.
  if (impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!Accepts("SetGravityScale", std::isfinite(scale))) return;
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // Box2D does not integrate sleeping bodies, so one at rest would not feel the new gravity
    // until something else woke it.
    body_->SetAwake(true);
  }
}

float Rigidbody2D::Mass() const {
  // Box2D reports a mass of 0 for bodies that are not dynamic, so those answer with the stored
  // value, as does a dynamic body without auto mass.
  if (body_ && bodyType_ == RigidbodyType2D::Dynamic && useAutoMass_) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  // Zero or less becomes 0.0001, which keeps the stored mass above 0, as Serialize also demands.
  mass_ = mass > 0 ? mass : 0.0001f;
  if (physics_ && body_) physics_->MarkMass(*this);
}

void Rigidbody2D::SetUseAutoMass(bool useAutoMass) {
  useAutoMass_ = useAutoMass;
  if (physics_ && body_) physics_->MarkMass(*this);
}

void Rigidbody2D::SetDrag(float drag) {
  if (!Accepts("SetDrag", std::isfinite(drag))) return;
  drag_ = drag > 0 ? drag : 0.0f;
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!Accepts("SetAngularDrag", std::isfinite(drag))) return;
  angularDrag_ = drag > 0 ? drag : 0.0f;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (simulated == simulated_) return;
  simulated_ = simulated;
  Changed();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (body_) body_->SetFixedRotation(freeze);
  // SetFixedRotation makes Box2D recompute the mass from the shapes, so the mass is marked after
  // it to be settled again.
  if (physics_ && body_) physics_->MarkMass(*this);
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  // By default Box2D already sweeps dynamic bodies against static and kinematic ones; the bullet
  // flag adds the sweep against other dynamic bodies.
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetUseFullKinematicContacts(bool use) {
  useFullKinematicContacts_ = use;
  if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const {
  return Live() && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Serialize(Fields& f) {
  Super::Serialize(f);
  int type = static_cast<int>(bodyType_);
  // The names stand in the order of the enum's values, because the number is cast straight back:
  // Kinematic is 1 in both.
  f.Enum("bodyType", type, {"Dynamic", "Kinematic", "Static"});
  bodyType_ = static_cast<RigidbodyType2D>(type);
  f.Field("mass", mass_);
  // Written as a negation so that NaN is refused too: every comparison with NaN is false, and
  // `mass_ <= 0` would let it through. The drag checks below work alike but accept 0.
  if (!(mass_ > 0)) throw DataError(f.Where("mass") + ": expected a mass above 0");
  f.Field("useAutoMass", useAutoMass_);
  f.Field("gravityScale", gravityScale_);
  f.Field("drag", drag_);
  f.Field("angularDrag", angularDrag_);
  if (!(drag_ >= 0)) throw DataError(f.Where("drag") + ": expected a number of 0 or more");
  if (!(angularDrag_ >= 0))
    throw DataError(f.Where("angularDrag") + ": expected a number of 0 or more");
  f.Field("simulated", simulated_);
  f.Field("freezeRotation", freezeRotation_);
  int detection = static_cast<int>(collisionDetection_);
  f.Enum("collisionDetection", detection, {"Discrete", "Continuous"});
  collisionDetection_ = static_cast<CollisionDetectionMode2D>(detection);
  f.Field("velocity", velocity_);
  f.Field("angularVelocity", angularVelocity_);
  f.Field("useFullKinematicContacts", useFullKinematicContacts_);
}

}  // namespace ink
