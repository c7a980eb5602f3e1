/*
 * Turns outlines and point chains into convex ShapeParts and refuses geometry that Box2D cannot
 * take. DecomposePolygon validates the outline, makes it counter-clockwise, then keeps a small
 * convex one whole or cuts it into triangles with EarClip. DescribeEdges builds bare segments, or
 * boxes with round caps when the radius is large enough. CheckPart judges a single part and also
 * decides which triangles EarClip keeps. Both builders append to `out` and explain a failure in
 * `why`; nothing is remembered between calls.
 */
#include "engine/physics/shape_part.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ink {

// The header repeats these Box2D numbers without including Box2D, so a mismatch has to stop the
// build here.
static_assert(kLinearSlop == b2_linearSlop, "kLinearSlop must match Box2D's linear slop");
static_assert(kMaxPolygonPoints == b2_maxPolygonVertices, "polygon limit must match Box2D's");

namespace {

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool AllFinite(const std::vector<Vec2>& points) {
  for (Vec2 p : points)
    if (!Finite(p)) return false;
  return true;
}

/// Index of the first pair of neighbours (cyclic when `closed`) closer than the slop, or -1.
int FirstShortSide(const std::vector<Vec2>& points, bool closed) {
  size_t n = points.size();
  // Four points have four sides when closed and three when open. The test for n > 0 keeps the
  // unsigned n - 1 from wrapping on an empty list.
  size_t sides = closed ? n : (n > 0 ? n - 1 : 0);
  for (size_t i = 0; i < sides; ++i)
    if (Distance(points[i], points[(i + 1) % n]) < kLinearSlop) return static_cast<int>(i);
  return -1;
}

// The tolerance lets straight-through points and rounding pass. Only the turn at each corner is
// tested, and a five-pointed star also turns one way throughout, so CrossesItself must have run
// first.
bool IsConvex(const std::vector<Vec2>& p, float orientation) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    if (Cross(b - a, c - b) * orientation < -1e-7f) return false;
  }
  return true;
}

// Needs a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

/// Whether the vertex at position i of `ring` (counter-clockwise) is an ear of `pts`.
bool IsEar(const std::vector<Vec2>& pts, const std::vector<int>& ring, size_t i) {
  size_t m = ring.size();
  Vec2 a = pts[ring[(i + m - 1) % m]], b = pts[ring[i]], c = pts[ring[(i + 1) % m]];
  // A reflex or flat corner cannot be an ear.
  if (Cross(b - a, c - b) <= 0) return false;
  for (size_t k = 0; k < m; ++k) {
    if (k == i || k == (i + 1) % m || k == (i + m - 1) % m) continue;
    Vec2 p = pts[ring[k]];
    // An outline may touch itself at points that are not neighbours. Such a twin of a corner lies
    // on the triangle's border and would wrongly block the ear.
    if (p == a || p == b || p == c) continue;
    if (InTriangle(p, a, b, c)) return false;
  }
  return true;
}

// Each segment must have the other's ends strictly on opposite sides. (0,0)-(2,2) and (0,2)-(2,0)
// give 4, -4 and -4, 4, so they cross; segments that merely touch or lie on one line give a zero
// and do not.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

/// Whether two sides that do not share a point cross (a bow tie, a star).
bool CrossesItself(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      // With four points this leaves two pairs of opposite sides to test: 0 with 2, and 1 with 3.
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing side
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

void AddTriangle(Vec2 a, Vec2 b, Vec2 c, std::vector<ShapePart>& out) {
  ShapePart t{ShapePart::Kind::Polygon, {a, b, c}, 0};
  if (CheckPart(t).empty()) out.push_back(std::move(t));  // slivers add nothing worth keeping
}

/// Ear clipping of a counter-clockwise simple polygon. False when no ear is left (it crosses
/// itself).
bool EarClip(const std::vector<Vec2>& pts, std::vector<ShapePart>& out) {
  // Indices of the vertices not yet cut away; `pts` itself stays unchanged.
  std::vector<int> ring;
  for (size_t i = 0; i < pts.size(); ++i) ring.push_back(static_cast<int>(i));
  // A round removes one vertex or fails, so the loop ends: nine points take six rounds and yield
  // at most seven triangles.
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size() && !clipped; ++i) {
      size_t m = ring.size();
      Vec2 a = pts[ring[(i + m - 1) % m]], b = pts[ring[i]], c = pts[ring[(i + 1) % m]];
      // The positive dot product means the outline runs on in the same direction. A spike that
      // doubles back also has a cross product near zero, but is not dropped here.
      if (std::fabs(Cross(b - a, c - b)) < 1e-9f && Dot(b - a, c - b) > 0) {
        ring.erase(ring.begin() + static_cast<long>(i));  // a straight-through point
        clipped = true;
      } else if (IsEar(pts, ring, i)) {
        AddTriangle(a, b, c, out);
        ring.erase(ring.begin() + static_cast<long>(i));
        clipped = true;
      }
    }
    // Triangles cut so far remain in `out`; DecomposePolygon removes them.
    if (!clipped) return false;
  }
  AddTriangle(pts[ring[0]], pts[ring[1]], pts[ring[2]], out);
  return true;
}

}  // namespace

// Sums the cross products of neighbouring points: the unit square from (0,0) counter-clockwise
// gives 0 + 1 + 1 + 0, hence an area of 1. Clockwise order gives -1.
float SignedArea(const std::vector<Vec2>& points) {
  float twice = 0;
  for (size_t i = 0, n = points.size(); i < n; ++i) twice += Cross(points[i], points[(i + 1) % n]);
  return twice * 0.5f;
}

std::string CheckPart(const ShapePart& part) {
  // Comes first because comparisons with NaN are false, so the distance and area tests below would
  // let such a point through.
  if (!AllFinite(part.points)) return "a point is not a finite number";
  switch (part.kind) {
    case ShapePart::Kind::Circle:
      if (!(part.radius > 0) || !std::isfinite(part.radius))
        return "radius " + Num(part.radius) + " is not positive";
      return {};
    case ShapePart::Kind::Segment:
      if (part.points.size() != 2 || Distance(part.points[0], part.points[1]) < kLinearSlop)
        return "a segment is shorter than " + Num(kLinearSlop);
      return {};
    case ShapePart::Kind::Polygon: {
      size_t n = part.points.size();
      if (n < 3 || n > static_cast<size_t>(kMaxPolygonPoints))
        return "a convex piece has " + std::to_string(n) + " points (3 to 8 are possible)";
      // Compares all pairs, not just neighbours, because Box2D merges points that nearly coincide
      // wherever they stand in the list.
      for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
          if (Distance(part.points[i], part.points[j]) < kLinearSlop)
            return "points " + std::to_string(i) + " and " + std::to_string(j) +
                   " are closer than " + Num(kLinearSlop);
      if (std::fabs(SignedArea(part.points)) < kMinPolygonArea) return "it has no area";
      return {};
    }
  }
  return "unknown shape";
}

bool DecomposePolygon(const std::vector<Vec2>& points, std::vector<ShapePart>& out,
                      std::string& why) {
  size_t n = points.size();
  if (n < 3) {
    why = "a polygon needs at least three points, it has " + std::to_string(n);
    return false;
  }
  // The comma operator stores the reason and then makes false the returned value.
  if (!AllFinite(points)) return why = "a point is not a finite number", false;
  if (int i = FirstShortSide(points, true); i >= 0) {
    why = "points " + std::to_string(i) + " and " + std::to_string((i + 1) % n) +
          " are closer than " + Num(kLinearSlop);
    return false;
  }
  float area = SignedArea(points);
  if (std::fabs(area) < kMinPolygonArea) return why = "the polygon has no area", false;
  if (CrossesItself(points)) return why = "the polygon crosses itself", false;
  std::vector<Vec2> ccw = points;
  // IsConvex is called for left turns, and IsEar and InTriangle assume them, so a clockwise
  // outline is reversed.
  if (area < 0) std::reverse(ccw.begin(), ccw.end());
  // Box2D builds a polygon from the convex hull of its points, so a concave outline passed whole
  // would have its notches filled.
  if (n <= static_cast<size_t>(kMaxPolygonPoints) && IsConvex(ccw, 1.0f)) {
    out.push_back({ShapePart::Kind::Polygon, ccw, 0});
    return true;
  }
  // `out` may already hold parts of other outlines, so a failure takes back just what was added
  // after this point.
  size_t before = out.size();
  // Also fails when EarClip succeeds but every triangle was too thin to keep.
  if (!EarClip(ccw, out) || out.size() == before) {
    out.resize(before);
    why = "the polygon crosses itself";
    return false;
  }
  return true;
}

bool DescribeEdges(const std::vector<Vec2>& points, float radius, Vec2 offset,
                   std::vector<ShapePart>& out, std::string& why, bool capsMassOnly) {
  if (points.empty()) return true;
  if (points.size() == 1) return why = "an edge needs at least two points, it has one", false;
  if (!AllFinite(points)) return why = "a point is not a finite number", false;
  if (!(radius >= 0) || !std::isfinite(radius))
    return why = "edge radius " + Num(radius) + " is negative", false;
  if (int i = FirstShortSide(points, false); i >= 0) {
    why = "points " + std::to_string(i) + " and " + std::to_string(i + 1) + " are closer than " +
          Num(kLinearSlop) + " (a segment of no length)";
    return false;
  }
  // A radius too thin for a box is a bare edge: Box2D could not tell its sides apart.
  bool thick = radius * 2 >= kLinearSlop;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec2 a = points[i] + offset, b = points[i + 1] + offset;
    // A radius of 0.002 makes a box 0.004 wide, below the slop of 0.005, so it ends up here, as
    // does a radius of 0.
    if (!thick) {
      out.push_back({ShapePart::Kind::Segment, {a, b}, 0});
      continue;
    }
    // The length cannot be zero, since FirstShortSide has refused such segments. From (0,0) to
    // (4,0) with radius 0.5, `side` is (0,0.5) and the corners run counter-clockwise from (0,-0.5)
    // to (4,-0.5), (4,0.5) and (0,0.5).
    Vec2 d = (b - a).Normalized();
    Vec2 side{-d.y * radius, d.x * radius};
    out.push_back({ShapePart::Kind::Polygon, {a - side, b - side, b + side, a + side}, 0});
  }
  // Neighbouring boxes share one cap at their common point, which fills the gap at a bend: three
  // points give two boxes and three caps.
  if (thick)
    for (Vec2 p : points)
      out.push_back({ShapePart::Kind::Circle, {p + offset}, radius, capsMassOnly});
  return true;
}

}  // namespace ink
