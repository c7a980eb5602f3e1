#pragma once
// A rotation in 3D as a unit quaternion. Objects under 3D physics carry one; everything else
// turns about z only, and its 3D rotation is that turn.

#include <cmath>

#include "engine/core/math.h"

namespace ink {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  /// A turn of `degrees` about the axis (which need not be of unit length).
  static Quat AxisAngle(Vec3 axis, float degrees) {
    float l = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (!(l > 0)) return {};
    float h = degrees * kDegToRad * 0.5f, s = std::sin(h) / l;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
  }
  /// The turn about z of a 2D rotation.
  static Quat AboutZ(float degrees) { return AxisAngle({0, 0, 1}, degrees); }

  /// `a * b` turns by b first, then by a (a parent's rotation goes on the left).
  constexpr Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
  constexpr bool operator==(const Quat&) const = default;
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 0 ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  bool Finite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
  }
  /// The vector turned by this rotation.
  Vec3 Rotate(Vec3 v) const {
    // v + 2w(q x v) + 2 q x (q x v)
    Vec3 q{x, y, z};
    Vec3 t = Cross3(q, v) * 2.0f;
    return v + t * w + Cross3(q, t);
  }
  /// The part of this rotation that turns about z (its twist), in degrees: what a 2D view of
  /// the object shows.
  float TwistAboutZ() const {
    if (x == 0 && y == 0) return 2.0f * std::atan2(z, w) * kRadToDeg;
    return std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
  }

 private:
  static constexpr Vec3 Cross3(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
};

}  // namespace ink
