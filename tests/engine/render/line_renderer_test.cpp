// Lines: a round corner fills the wedge the two segments leave open on the outer side, the
// mesh a line keeps between frames follows its object and is rebuilt when its points change,
// and the edges fade out over a pixel.

#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace ink {
namespace {

constexpr Color kGreen{0, 1, 0, 1}, kBlack{0, 0, 0, 1};

class LineMesh : public test::RenderTest {
 protected:
  LineRenderer* Corner(int cornerVertices) {
    auto* line = world->CreateObject("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {0, 0, 0}, {0, 3, 0}});  // right, then up: a left turn
    line->SetWidth(2);
    line->colorGradient = Gradient(kGreen);
    line->numCornerVertices = cornerVertices;
    return line;
  }
};

TEST_F(LineMesh, ARoundCornerFillsTheOuterWedgeOnly) {
  LineRenderer* line = Corner(0);
  Frames(1);
  test::ExpectColor(At({0.6f, -0.6f}), kBlack);  // the outer corner, open without vertices
  line->numCornerVertices = 4;
  Frames(1);
  test::ExpectColor(At({0.6f, -0.6f}), kGreen);
  test::ExpectColor(At({0.9f, -0.9f}), kBlack);  // round: the square's tip stays open
  test::ExpectColor(At({-0.5f, 0.5f}), kGreen);  // the inner side, covered by the segments
}

TEST_F(LineMesh, TheKeptMeshFollowsItsObjectAndAChangedPointRebuildsIt) {
  LineRenderer* line = Corner(4);
  line->useWorldSpace = false;
  Frames(1);
  test::ExpectColor(At({-2, 0}), kGreen);
  line->Object().SetPosition({0, -3});
  Frames(1);
  test::ExpectColor(At({-2, 0}), kBlack);
  test::ExpectColor(At({-2, -3}), kGreen);
  line->SetPosition(0, {-3, 2, 0});  // the first segment now comes down from the upper left
  Frames(1);
  test::ExpectColor(At({-2, -3}), kBlack);
  test::ExpectColor(At({-3, -1}), kGreen);
}

// A slanted stroke fades out over its edges instead of stair-stepping, keeps its colour all
// along its middle (its fringe leaves no pixel open between its bands and the solid line), and
// stays within its edge pixels.
TEST_F(LineMesh, ASlantedLineHasFadingEdgesAndIsWholeInside) {
  auto* line = world->CreateObject("Line")->AddComponent<LineRenderer>();
  std::vector<Vec3> points;
  for (int i = 0; i <= 12; ++i) points.push_back({-3.0f + i * 0.5f, -2.0f + i * 0.25f, 0});
  line->SetPositions(points);
  line->SetWidth(1);
  line->colorGradient = Gradient(kGreen);
  line->numCapVertices = 4;
  Frames(1);
  Image img;
  ASSERT_TRUE(renderer->ReadPixels(img));
  Vec2 from{-3, -2}, dir = Vec2{6, 3}.Normalized();
  int partial = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Vec3 w = camera->ScreenToWorldPoint({x + 0.5f, img.height - y - 0.5f, 0});
      Vec2 p = Vec2{w.x, w.y} - from;
      float along = Dot(p, dir), across = std::abs(Cross(dir, p));
      if (along < 0.5f || along > Distance(from, {3, 1}) - 0.5f) continue;  // leave the ends
      int g = img.Pixel(x, y)[1];
      // A pixel and a half either way: the edge's own pixels, however they are centred.
      float margin = 3 * camera->orthographicSize / img.height;
      if (across < 0.5f - margin) {
        EXPECT_EQ(g, 255) << x << "," << y;
      } else if (across > 0.5f + margin) {
        EXPECT_EQ(g, 0) << x << "," << y;
      }
      partial += g > 20 && g < 235;
    }
  EXPECT_GT(partial, 40);
}

}  // namespace
}  // namespace ink
