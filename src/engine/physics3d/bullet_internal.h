#pragma once
// Internal to src/engine/physics3d: Bullet, and the links between its objects and ours. Only
// the 3D physics .cpp files include this (it brings in Bullet).

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"
#include "engine/core/quat.h"

namespace ink {

class Collider;
class Rigidbody;
class SceneObject;

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

/// What a Bullet collision object stands for (its user index; the user pointer is the one).
enum BulletOwner : int { kOwnedByCollider = 1, kOwnedByBody = 2 };

/// The collider of a collision object's shape `index` (a body's compound child); null for
/// objects that are not ours.
Collider* ColliderAt(const btCollisionObject* object, int index);

/// An object's pose in the world (position, 3D rotation) and its scale along its own axes.
btTransform PoseOf(const SceneObject& o);
Vec3 ScaleOf(const SceneObject& o);

}  // namespace ink
