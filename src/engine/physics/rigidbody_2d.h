#pragma once
// A 2D rigid body: it puts its object under the physics simulation. The colliders on its object
// and on the object's descendants become its shapes; each physics step moves the object to
// where the body went, and code that moves the object teleports the body.

#include <vector>

#include "engine/core/component.h"

class b2Body;

namespace ink {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

class Rigidbody2D : public Component {
  INK_OBJECT(Rigidbody2D, Component)
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;

  /// Dynamic bodies move under forces and contacts, kinematic ones only by their velocity,
  /// static ones not at all. Changing it keeps the velocity (none for static).
  RigidbodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);

  /// World units per second.
  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  /// Degrees per second, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// The body's own position and rotation (degrees); the object's until it has a body.
  Vec2 Position() const;
  float Rotation() const;
  /// Moves the body to `position` during the next physics step (sweeping, so it pushes what is
  /// in the way); the velocity it had is kept. Called twice before a step, the last one wins.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  /// Force: acts over the next physics step. Impulse: changes the velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// The mass that dynamic bodies have whatever their shapes (unless UseAutoMass); the shapes
  /// only decide where the centre of mass lies and how the mass spreads.
  float Mass() const;
  void SetMass(float mass);
  /// Mass from the shapes' areas (density 1) instead of Mass.
  bool UseAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool useAutoMass);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// A body that is not simulated has no contacts and is invisible to queries.
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  /// Continuous keeps fast bodies from passing through thin ones.
  CollisionDetectionMode2D CollisionDetection() const { return collisionDetection_; }
  void SetCollisionDetection(CollisionDetectionMode2D mode);
  /// A trigger on a kinematic body with this set also overlaps the colliders of static and
  /// kinematic bodies, not only those of dynamic ones (two triggers of which neither is on a
  /// dynamic body still never overlap). No effect on other body types, nor on solid contacts.
  /// Changing it wakes the body, so that the next step looks again.
  bool UseFullKinematicContacts() const { return useFullKinematicContacts_; }
  void SetUseFullKinematicContacts(bool use);

  bool IsAwake() const;
  void WakeUp();
  /// Whether the body exists in the simulation now (it is made at the next step or query after
  /// its object becomes active).
  bool HasBody() const { return body_ != nullptr; }

  // Setters given a non-finite number log an error and change nothing; negative drag is 0.

  /// Reads "bodyType" (Dynamic, Kinematic, Static), "mass", "useAutoMass", "gravityScale",
  /// "drag", "angularDrag", "simulated", "freezeRotation", "collisionDetection", "velocity",
  /// "angularVelocity", "useFullKinematicContacts".
  void Serialize(Fields& f) override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  void Join();  // registers with the world's physics, then queues a sync
  bool Accepts(const char* what, bool finite) const;
  void Changed();
  bool Live() const;  // has a body that takes part in the simulation

  PhysicsWorld* physics_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;  // built on this body, in build order

  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  float gravityScale_ = 1;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool simulated_ = true;
  bool freezeRotation_ = false;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  bool useFullKinematicContacts_ = false;

  // Held until the body exists.
  Vec2 pendingForce_, pendingImpulse_;
  float pendingTorque_ = 0, pendingAngularImpulse_ = 0;

  // MovePosition / MoveRotation for the next step.
  bool hasMove_ = false, hasTurn_ = false;
  Vec2 moveTarget_;
  float turnTarget_ = 0;
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;

  bool dirty_ = false;                    // queued for the next sync
  bool restWritten_ = false;              // asleep, with its last pose written to the object
  unsigned long long typeChangedAt_ = 0;  // the overlap pass its trigger pairs sit out
  unsigned syncedVersion_ = 0;  // the object's transform version the body last agreed with
};

}  // namespace ink
