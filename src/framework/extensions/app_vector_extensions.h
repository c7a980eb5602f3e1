#pragma once
// Copies of a 3D vector with one coordinate replaced.

#include "engine/core/math.h"

namespace ink {

class AppVectorExtensions {
 public:
  static Vec3 WithX(Vec3 v, float value) { return {value, v.y, v.z}; }
  static Vec3 WithY(Vec3 v, float value) { return {v.x, value, v.z}; }
  static Vec3 WithZ(Vec3 v, float value) { return {v.x, v.y, value}; }
};

}  // namespace ink
