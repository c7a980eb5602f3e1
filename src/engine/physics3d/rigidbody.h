#pragma once
// A 3D rigid body: it puts its object under the 3D physics simulation. The solid colliders on
// its object and on the object's descendants become its shape; each physics step moves the
// object to where the body went (position and 3D rotation), and code that moves the object
// teleports the body. Its centre of mass is its object's origin.

#include <vector>

#include "engine/core/component.h"

class btCollisionObject;
class btRigidBody;

namespace ink {

class Collider;
class PhysicsWorld3D;

enum class RigidbodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody : public Component {
  INK_OBJECT(Rigidbody, Component)
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  /// Dynamic bodies move under gravity and contacts, kinematic ones only where code puts their
  /// object (pushing dynamic ones out of the way), static ones not at all.
  RigidbodyType BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType type);
  /// The mass of a dynamic body (above 0; others ignore it).
  float Mass() const { return mass_; }
  void SetMass(float mass);
  /// Whether the world's gravity pulls a dynamic body.
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);

  /// World units per second.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);

  /// Whether the body exists in the simulation now (it is made at the next step after its
  /// object becomes active).
  bool HasBody() const { return body_ != nullptr; }

  /// Reads "bodyType" (Dynamic, Kinematic, Static), "mass", "useGravity" and "velocity".
  void Serialize(Fields& f) override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld3D;
  friend class ContactTracker3D;
  friend Collider* ColliderAt(const btCollisionObject* object, int index);
  void Join();
  void Changed();

  PhysicsWorld3D* physics_ = nullptr;
  btRigidBody* body_ = nullptr;   // owned by the physics
  std::vector<Collider*> parts_;  // its solid colliders, in the order of its compound shape
  unsigned syncedVersion_ = 0;    // the object's transform version the body last agreed with
  bool restWritten_ = false;      // asleep, with its last pose written to the object
  Vec3 velocityBeforeStep_;       // what a Begin report gives as this body's velocity

  RigidbodyType bodyType_ = RigidbodyType::Dynamic;
  float mass_ = 1;
  bool useGravity_ = true;
  Vec3 velocity_;
  Vec3 angularVelocity_;  // radians per second, kept while the body is rebuilt
};

}  // namespace ink
