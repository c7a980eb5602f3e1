/*
 * Float vectors with componentwise arithmetic, a colour, and free functions that interpolate,
 * clamp and rotate. Everything works on copies except the compound assignments, which change the
 * vector in place. Angles come in as degrees and are converted to radians just before the
 * trigonometry.
 */
#pragma once
// Small value types shared by every layer: 2D/3D vectors and colours.

#include <cmath>

namespace ink {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact comparison with no tolerance, so results reached by different arithmetic may differ in
  // the last bit and compare unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root where only the order of lengths matters: (3, 4) gives 25, while Length
  // gives 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec2 Normalized() const {
    float l = Length();
    // Lengths up to 1e-6 count as zero, which avoids dividing by almost nothing: (1e-7, 0) becomes
    // (0, 0).
    return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
  }
};

constexpr float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// Signed: (1, 0) with (0, 1) gives 1, and swapping the two gives -1.
constexpr float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
inline float Distance(Vec2 a, Vec2 b) {
  return (a - b).Length();
}
// t is not clamped, so it extrapolates outside 0 to 1: from 0 to 10, t = 1.5 gives 15.
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vec2 stand wherever a Vec3 is expected, at z = 0; going back through xy() drops z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines we mimic
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

inline float Clamp(float v, float lo, float hi) {
  // NaN fails both tests and comes out unchanged.
  return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline float LerpF(float a, float b, float t) {
  return a + (b - a) * t;
}

/// Rotates v by `degrees` counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  // (1, 0) turned by 90 degrees gives (0, 1), up to rounding.
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace ink
