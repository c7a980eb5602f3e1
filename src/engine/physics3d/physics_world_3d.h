#pragma once
// The 3D physics system, on Bullet. Make it right after the 2D PhysicsWorld, so that in each
// fixed step its hooks follow the 2D ones (world.h). Each fixed step:
//  1. Rebuild: when a 3D body or collider was added, removed, (de)activated or changed since
//     the last step, Bullet's objects are made again from the scene (velocities are kept).
//  2. Objects moved by code teleport their dynamic bodies; kinematic bodies, static shapes and
//     triggers are put where their objects are.
//  3. Bullet steps once by the fixed step.
//  4. Every awake dynamic body writes its position and 3D rotation to its object.
//  5. Contacts and overlaps that began, stayed or ended are sent to the hooks of the
//     components on both sides (ContactTracker3D), with the 2D hooks' rules: to every
//     component of the collider's object and, when different, of its body's object, disabled
//     ones too; never to objects that are inactive or being destroyed.
// A pair needs at least one dynamic body to touch or overlap; two shapes of one body never do.
// Bullet's world is made only when the first 3D body or collider joins: a scene without any
// costs nothing.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace ink {

class Collider;
class ContactTracker3D;
class Rigidbody;

class PhysicsWorld3D : public System {
 public:
  /// Joins `world` as a system and takes in the 3D physics components already in it. Make it
  /// after the World, destroy it before.
  explicit PhysicsWorld3D(World& world);
  ~PhysicsWorld3D() override;
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  /// The 3D physics of a world; null when it has none.
  static PhysicsWorld3D* Of(const World& world);

  Vec3 Gravity() const { return gravity_; }
  void SetGravity(Vec3 gravity);

  /// One step of `dt` seconds (the frame loop calls it once per fixed step).
  void FixedStep(float dt) override;

  /// Whether Bullet's world has been made (tests).
  bool HasBulletWorld() const { return bullet_ != nullptr; }

 private:
  friend class Rigidbody;
  friend class Collider;
  struct Bullet;
  struct Built;

  // Registration, called by the components' hooks.
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void MarkChanged() { rebuild_ = true; }

  void EnsureBullet();
  // Building Bullet's objects from the scene (physics_world_3d_build.cpp).
  void Rebuild();
  void TearDown();
  void BuildBody(Rigidbody& rb);
  void BuildOwnObject(Collider& c, Rigidbody* owner);
  void FollowObjects();
  void WritePoses();

  World* world_;
  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Bullet> bullet_;  // made on first use
  std::unique_ptr<ContactTracker3D> contacts_;
  std::vector<std::unique_ptr<Built>> built_;
  std::vector<Rigidbody*> bodies_;    // registration order
  std::vector<Collider*> colliders_;  // registration order
  unsigned long long nextColliderId_ = 1;
  bool rebuild_ = false;
};

}  // namespace ink
