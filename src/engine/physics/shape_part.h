#pragma once
// The convex pieces a collider describes itself with before they become Box2D shapes, and the
// checks that keep degenerate geometry away from Box2D, whose asserts abort the process.

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace ink {

/// Box2D's linear slop: the smallest length it can tell apart (checked against Box2D's value).
constexpr float kLinearSlop = 0.005f;
/// The most points one Box2D polygon may have.
constexpr int kMaxPolygonPoints = 8;
/// The smallest polygon area handed to Box2D (its mass computation asserts a positive area).
constexpr float kMinPolygonArea = kLinearSlop * kLinearSlop;

struct ShapePart {
  enum class Kind { Circle, Polygon, Segment };
  Kind kind = Kind::Circle;
  std::vector<Vec2> points;  // circle: its centre; polygon: 3 to 8 convex points; segment: 2 ends
  float radius = 0;          // circles only
  bool massOnly = false;  // weighs in the body's mass but is no Box2D shape (collides with nothing)
};

/// Whether a part may go to Box2D as it stands; empty when it may, else the reason it may not.
std::string CheckPart(const ShapePart& part);

/// Splits a simple polygon of either winding into convex parts that Box2D accepts. False, with
/// the reason, when the polygon is degenerate (fewer than three points, points closer than the
/// linear slop, no area) or crosses itself.
bool DecomposePolygon(const std::vector<Vec2>& points, std::vector<ShapePart>& out,
                      std::string& why);

/// A chain of segments: with a radius, one thin box per segment and a round cap at every point
/// (so the chain has mass and rolls like a solid stroke); without, bare two-sided segments.
/// False, with the reason, for a single point, a negative radius or a segment shorter than the
/// linear slop. No points at all describe nothing and are fine. With `capsMassOnly` the caps
/// are mass-only parts (for a body whose own circles already sit at every point).
bool DescribeEdges(const std::vector<Vec2>& points, float radius, Vec2 offset,
                   std::vector<ShapePart>& out, std::string& why, bool capsMassOnly = false);

/// The signed area of a closed polygon, positive when its points run counter-clockwise.
float SignedArea(const std::vector<Vec2>& points);

}  // namespace ink
