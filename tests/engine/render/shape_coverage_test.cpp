// Smooth edges: a shape's picture holds how much of each pixel it covers, and upright shapes
// are drawn from it with edges that fade instead of stair-stepping.

#include "engine/render/shape_coverage.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "render_fixture.h"

namespace ink {
namespace {

TEST(ShapeCoverage, InsideIsOpaqueOutsideClearAndTheSlantedEdgeInBetween) {
  // The lower-left half of the square, cut by its diagonal.
  Image img = RasterizeCoverage({{0, 0}, {1, 0}, {0, 1}}, 8, 8);
  ASSERT_EQ(img.width, 8);
  EXPECT_EQ(img.Pixel(0, 7)[3], 255);  // bottom-left corner, deep inside
  EXPECT_EQ(img.Pixel(7, 0)[3], 0);    // top-right corner, outside
  int partial = 0;
  for (int x = 0; x < 8; ++x) {
    std::uint8_t a = img.Pixel(x, x)[3];  // the pixels along the cut
    EXPECT_EQ(img.Pixel(x, x)[0], 255);
    partial += a > 0 && a < 255;
  }
  EXPECT_GE(partial, 6);
}

class SmoothShapes : public test::RenderTest {
 protected:
  /// Pixels of the last frame that are neither the background nor full red: a red shape's rim.
  int RimPixels() {
    Image img;
    EXPECT_TRUE(renderer->ReadPixels(img));
    int partial = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        partial += img.Pixel(x, y)[0] > 20 && img.Pixel(x, y)[0] < 235;
    return partial;
  }
};

TEST_F(SmoothShapes, AnUprightCircleHasFadingEdgesAndItsOwnColourInside) {
  Sprite* disc = Shape("Disc", SpriteShape::Circle, {6, 6}, {1, 0, 0, 1});
  Place(disc, {0, 0});
  Frames(1);
  test::ExpectColor(At({0, 0}), {1, 0, 0, 1});
  EXPECT_GT(RimPixels(), 40);
}

// A capsule stretched into a wide button keeps half circles at its ends: its picture is made at
// the drawn size, not stretched from a unit one.
TEST_F(SmoothShapes, AStretchedCapsuleKeepsRoundEnds) {
  Sprite* pill = Shape("Pill", SpriteShape::Capsule, {1, 1}, {1, 1, 1, 1});
  const Image* img = pill->Coverage(80, 20);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->Pixel(0, 0)[3], 0);  // corners stay clear
  EXPECT_EQ(img->Pixel(79, 19)[3], 0);
  EXPECT_EQ(img->Pixel(2, 10)[3], 255);  // the end is round across the whole height
  EXPECT_EQ(img->Pixel(40, 0)[3], 255);  // the straight middle reaches the edge
  EXPECT_EQ(pill->Coverage(80, 20), img) << "a size is made once and kept";
}

// A turned shape's picture is its upright picture turned: a quarter turn counter-clockwise
// takes the upright picture's row y to column y and its column x, from the left, to the row x
// from the bottom; mirrored, the rows come in reverse. An asymmetric outline shows a turn the
// wrong way.
TEST_F(SmoothShapes, AQuarterTurnAndAMirrorMoveTheUprightPicturesPixels) {
  Sprite* wedge = Shape("Wedge", SpriteShape::Polygon, {1, 1}, {1, 1, 1, 1});
  wedge->points = {{0, 0}, {2, 0}, {0, 1}};  // a right angle at the bottom-left
  const Image* up = wedge->Coverage(20, 10);
  const Image* turned = wedge->TurnedCoverage(20, 10, 1, 4, false);
  const Image* mirrored = wedge->TurnedCoverage(20, 10, 0, 4, true);
  ASSERT_TRUE(up && turned && mirrored);
  ASSERT_EQ(turned->width, 10);
  ASSERT_EQ(turned->height, 20);
  ASSERT_EQ(mirrored->width, 20);
  // Along the slanted edge, whose line runs through samples, a row of a pixel's 4 x 4 samples
  // may fall on either side.
  constexpr int kSamplesApart = 80;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      int a = up->Pixel(x, y)[3];
      EXPECT_NEAR(turned->Pixel(y, 19 - x)[3], a, kSamplesApart) << x << "," << y;
      EXPECT_NEAR(mirrored->Pixel(x, 9 - y)[3], a, kSamplesApart) << x << "," << y;
    }
  EXPECT_EQ(wedge->TurnedCoverage(20, 10, 1, 4, false), turned) << "a turn is made once and kept";
}

// A bee's body turned while it flies keeps smooth edges: its rim fades into the background
// instead of stepping, and its middle keeps its colour.
TEST_F(SmoothShapes, ATurnedShapeHasFadingEdgesAndItsOwnColourInside) {
  Sprite* body = Shape("Body", SpriteShape::Box, {6, 3}, {1, 0, 0, 1});
  Place(body, {0, 0})->Object().SetRotation(30);
  Frames(1);
  test::ExpectColor(At({0, 0}), {1, 0, 0, 1});
  EXPECT_GT(RimPixels(), 40);
}

}  // namespace
}  // namespace ink
