#pragma once
// Internal to src/engine/physics: the links between Box2D's objects and ours. Only the physics
// .cpp files include this (it brings in Box2D).

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace ink {

class Collider2D;
class Rigidbody2D;

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

/// The collider a fixture was built for (every fixture we make carries one).
inline Collider2D* ColliderOf(b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
inline Rigidbody2D* BodyOf(b2Body* b) {
  return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
}

}  // namespace ink
