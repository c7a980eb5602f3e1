/*
 * Checks the triangulation of polygons and rounded boxes by comparing areas. The functions under
 * test append triangles to a flat list, three points apiece; the summed area of that list must
 * equal the area worked out from the outline itself.
 */
#include "engine/render/shape_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ink {
namespace {

// Shoelace formula: half the sum of the cross products of neighbouring points, with the modulo
// joining the last to the first. The unit square gives (0 + 1 + 1 + 0) / 2 = 1. The absolute value
// makes clockwise outlines count the same.
float OutlineArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return std::fabs(a / 2);
}

// The absolute value is taken per triangle, so triangles of opposite winding cannot cancel out and
// overlapping ones raise the sum.
float TrianglesArea(const std::vector<Vec2>& t) {
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    a += std::fabs(Cross(t[i + 1] - t[i], t[i + 2] - t[i])) / 2;
  return a;
}

struct Outline {
  const char* name;
  std::vector<Vec2> points;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// failing case.
void PrintTo(const Outline& c, std::ostream* os) {
  *os << c.name << " (" << c.points.size() << " points)";
}

class Polygons : public ::testing::TestWithParam<Outline> {};

// Triangles that cover exactly the outline's area neither miss a part nor fill a notch.
TEST_P(Polygons, TrianglesCoverExactlyTheOutline) {
  std::vector<Vec2> tris;
  ASSERT_TRUE(AppendPolygon(tris, GetParam().points));
  EXPECT_EQ(tris.size() % 3, 0u);
  EXPECT_NEAR(TrianglesArea(tris), OutlineArea(GetParam().points), 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Polygons,
    ::testing::Values(
        Outline{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        Outline{"Clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        Outline{"PointOnAnEdge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}},
        Outline{"U", {{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}}},
        // Two horns that meet along their common base line.
        Outline{"PartsMeetingAlongALine",
                {{-0.3f, -0.05f},
                 {-0.42f, 0.216f},
                 {-0.36f, 0.36f},
                 {-0.2f, 0.1f},
                 {-0.1f, -0.05f},
                 {0.1f, -0.05f},
                 {0.2f, 0.1f},
                 {0.36f, 0.36f},
                 {0.42f, 0.216f},
                 {0.3f, -0.05f}}},
        Outline{"Star",
                {{0, 1},
                 {0.24f, 0.32f},
                 {0.95f, 0.31f},
                 {0.38f, -0.12f},
                 {0.59f, -0.81f},
                 {0, -0.4f},
                 {-0.59f, -0.81f},
                 {-0.38f, -0.12f},
                 {-0.95f, 0.31f},
                 {-0.24f, 0.32f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolygonOutline, ACrossingOrTooShortOutlineIsRefused) {
  std::vector<Vec2> tris;
  EXPECT_FALSE(AppendPolygon(tris, {{0, 0}, {1, 1}, {1, 0}, {0, 1}}));  // a bow tie
  EXPECT_FALSE(AppendPolygon(tris, {{0, 0}, {1, 1}}));
  // Both refusals used the same list, so this shows that a refused outline leaves no partial
  // triangles behind.
  EXPECT_TRUE(tris.empty());
}

TEST(RoundedBox, KeepsItsAreaWithCornersClampedToFit) {
  std::vector<Vec2> tris;
  AppendRoundedBox(tris, {0, 0}, {2, 1}, 5, 64);  // the radius shrinks to half the height
  // The radius of 5 becomes 0.5. A corner then loses (1 - pi / 4) * 0.25, about 0.054, leaving
  // roughly 1.785 of the area of 2. The tolerance allows for arcs built from straight pieces.
  EXPECT_NEAR(TrianglesArea(tris), 2 - (1 - kPi / 4) * 0.25f * 4, 1e-3f);
}

}  // namespace
}  // namespace ink
