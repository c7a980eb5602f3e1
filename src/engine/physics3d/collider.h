#pragma once
// 3D colliders: the shapes of a 3D rigid body (the nearest Rigidbody on the object or above
// it), or static shapes of their own when there is none. A collider under a disabled Rigidbody
// takes no part. A trigger collider reports overlaps instead of contacts and pushes nothing.
// Shapes follow the object's position, 3D rotation and scale; they are (re)built at the next
// physics step after they change, and an impossible one is refused with one error naming the
// object and the collider, and builds nothing.

#include <memory>
#include <string>

#include "engine/core/component.h"

class btCollisionObject;
class btCollisionShape;

namespace ink {

class PhysicsWorld3D;
class Rigidbody;

class Collider : public Component {
  INK_OBJECT(Collider, Component)
 public:
  Collider() = default;
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Moves the shape within its object's space.
  Vec3 Offset() const { return offset_; }
  void SetOffset(Vec3 offset);

  /// The body this collider is part of (for a trigger: the body it moves with); null when it is
  /// static on its own.
  Rigidbody* AttachedRigidbody() const { return attached_; }
  /// Whether it is in the simulation now (built, not refused, object active).
  bool HasShape() const { return built_; }

  /// Reads "isTrigger" and "offset" ([x, y, z]).
  void Serialize(Fields& f) override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  /// The Bullet shape at the object's scale `scale`, or null with the reason why there can be
  /// none. For the physics code only.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale, std::string& why) const = 0;

 protected:
  /// Subclasses call this when their geometry changes.
  void ShapeChanged();
  /// For Serialize: throws DataError at `field` when the loaded shape is impossible.
  void CheckLoadedShape(Fields& f, std::string_view field) const;

 private:
  friend class PhysicsWorld3D;
  friend class ContactTracker3D;
  void Join();

  PhysicsWorld3D* physics_ = nullptr;
  btCollisionObject* object_ = nullptr;  // its own collision object (static or trigger), if any
  Rigidbody* attached_ = nullptr;
  unsigned long long id_ = 0;  // order of registration: sorts contacts stably
  bool built_ = false;
  bool refusalLogged_ = false;  // the current shape's refusal was reported once

  bool isTrigger_ = false;
  Vec3 offset_;
};

class BoxCollider : public Collider {
  INK_OBJECT(BoxCollider, Collider)
 public:
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);
  /// Reads "size" ([width, height, depth]) besides the common fields.
  void Serialize(Fields& f) override;
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale, std::string& why) const override;

 private:
  Vec3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
  INK_OBJECT(SphereCollider, Collider)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// Reads "radius" besides the common fields.
  void Serialize(Fields& f) override;
  std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale, std::string& why) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace ink
