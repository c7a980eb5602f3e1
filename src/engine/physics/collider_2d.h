#pragma once
// 2D colliders: the shapes of a rigid body (the nearest Rigidbody2D on the object or above it),
// or of an implicit static body at the object when there is none. A trigger collider reports
// overlaps instead of contacts and pushes nothing. Shapes are (re)built at the next physics step
// or query after they change; an impossible shape is refused with one error and builds nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/shape_part.h"

class b2Body;
class b2Fixture;

namespace ink {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
  INK_OBJECT(Collider2D, Component)
 public:
  Collider2D() = default;
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Moves the shape within its object's space.
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// Null: the default surface (friction 0.4, bounciness 0).
  PhysicsMaterial2D* Material() const { return material_; }
  void SetMaterial(PhysicsMaterial2D* material);
  /// A material of this collider's own, made on the first call and used from then on.
  PhysicsMaterial2D& OwnMaterial();

  /// The body this collider's shapes are part of; null when it is static on its own.
  Rigidbody2D* AttachedRigidbody() const { return attached_; }
  /// Whether its shapes are in the simulation (built, not refused, object active).
  bool HasShape() const;
  /// The layer the physics last saw on the object (queries and the collision matrix use it).
  int Layer() const;

  /// Reads "isTrigger", "offset" and "material" (an asset name).
  void Serialize(Fields& f) override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  /// The shape in the object's own space. False, with the reason, when it is impossible.
  virtual bool Describe(std::vector<ShapePart>& parts, std::string& why) const = 0;

 protected:
  /// Subclasses call this when their geometry changes: the shape is rebuilt before the next
  /// step or query.
  void ShapeChanged();
  /// Subclasses call this instead when the only change is points added after the first
  /// `keptPoints`: the physics may then add the new pieces and keep those it built.
  void ShapeGrew(size_t keptPoints);
  /// For Serialize: throws DataError at `field` when the loaded shape is impossible.
  void CheckLoadedShape(Fields& f, std::string_view field) const;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend class Physics2D;
  friend class QueryTriggers;
  void Join();  // registers with the world's physics, then queues a rebuild
  void ActivityChanged();

  PhysicsWorld* physics_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  std::vector<ShapePart> massParts_;  // built parts that only weigh, in the body's space
  b2Body* staticBody_ = nullptr;      // the implicit body when no Rigidbody2D holds it
  Rigidbody2D* attached_ = nullptr;
  unsigned long long id_ = 0;            // order of registration: sorts contacts stably
  unsigned long long builtAt_ = 0;       // the overlap pass after its last build
  unsigned long long refilteredAt_ = 0;  // the overlap pass after its layers last changed
  int queryIndex_ = -1;                  // its place among the query triggers; -1 when not one
  int layer_ = 0;
  unsigned syncedVersion_ = 0;  // for the implicit body: the transform it follows
  bool dirty_ = false;
  bool shapeDirty_ = true;  // its shape changed since it was last built
  size_t grownFrom_ = 0;    // when not 0: the change since the last build only added points
  Vec2 builtScale_;         // the object's scale, position and rotation at the last build
  Vec2 builtPosition_;
  float builtRotation_ = 0;

  bool isTrigger_ = false;
  Vec2 offset_;
  PhysicsMaterial2D* material_ = nullptr;
  std::unique_ptr<PhysicsMaterial2D> ownMaterial_;
};

class CircleCollider2D : public Collider2D {
  INK_OBJECT(CircleCollider2D, Collider2D)
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// Reads "radius" (positive) besides the common fields.
  void Serialize(Fields& f) override;
  bool Describe(std::vector<ShapePart>& parts, std::string& why) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  INK_OBJECT(BoxCollider2D, Collider2D)
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  /// Reads "size" ([width, height]) besides the common fields.
  void Serialize(Fields& f) override;
  bool Describe(std::vector<ShapePart>& parts, std::string& why) const override;

 private:
  Vec2 size_{1, 1};
};

/// A closed polygon of any simple outline; concave ones or ones of more than eight points are
/// split into convex pieces. An empty point list is no shape at all.
class PolygonCollider2D : public Collider2D {
  INK_OBJECT(PolygonCollider2D, Collider2D)
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  /// Reads "points" (at least three) besides the common fields.
  void Serialize(Fields& f) override;
  bool Describe(std::vector<ShapePart>& parts, std::string& why) const override;

 private:
  std::vector<Vec2> points_;
};

/// An open chain of segments. With an edge radius it is solid: it has mass and rolls (built as
/// thin boxes with round caps). An empty point list is no shape at all. When the body already
/// has circles of the edge radius at every point (a drawn stroke), "capsFromCircles" keeps the
/// caps out of the simulation: they still weigh, but those circles do their colliding, so the
/// body carries a third fewer shapes for Box2D to pair.
class EdgeCollider2D : public Collider2D {
  INK_OBJECT(EdgeCollider2D, Collider2D)
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);
  float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);
  /// Whether the round caps only weigh (the body's own circles collide in their place).
  bool CapsFromCircles() const { return capsFromCircles_; }
  void SetCapsFromCircles(bool fromCircles);
  /// Reads "points", "edgeRadius" and "capsFromCircles" besides the common fields.
  void Serialize(Fields& f) override;
  bool Describe(std::vector<ShapePart>& parts, std::string& why) const override;

 private:
  std::vector<Vec2> points_;
  float edgeRadius_ = 0;
  bool capsFromCircles_ = false;
};

}  // namespace ink
