#pragma once
// Queries of the 2D physics of the current world: casts and overlap tests, each filtered by a
// layer mask. Trigger colliders are found too. Every query first brings the physics up to date
// with the scene, so colliders added earlier in the frame count. Ties between equally near
// colliders go to the one registered first, so results are the same from run to run.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/physics_world.h"

namespace ink {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the collider's body; null for a static collider
  SceneObject* object = nullptr;     // the body's object, or the collider's
  Vec2 point;                        // where the cast touched the collider
  Vec2 normal;                       // the surface normal there, facing the cast
  Vec2 centroid;                     // where the cast shape was when it touched
  float distance = 0;                // how far the cast travelled; 0 when it began inside
  float fraction = 0;                // distance over the cast's length
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Sweeps a circle from `origin` along `direction` for `distance`; the first collider it
  /// touches. A collider the circle already overlaps at `origin` is hit at distance 0, so a
  /// zero direction (or distance) reports what the circle overlaps there.
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction,
                                 float distance = kInfinity, uint32_t layerMask = kAllLayers);
  /// The first collider on the segment from `start` to `end`; one holding `start` is hit at
  /// distance 0 (so a segment of no length tests the point).
  static RaycastHit2D LineCast(Vec2 start, Vec2 end, uint32_t layerMask = kAllLayers);
  /// A ray: LineCast from origin along direction for distance.
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                              uint32_t layerMask = kAllLayers);
  /// The first (earliest registered) collider overlapping the circle; null when none.
  static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
  /// Every collider overlapping the circle, in registration order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                   uint32_t layerMask = kAllLayers);
  /// The first collider whose area holds the point (edges have no area); null when none.
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);

  /// The current world's physics; null (with one error line) when it has none.
  static PhysicsWorld* Current();
};

}  // namespace ink
