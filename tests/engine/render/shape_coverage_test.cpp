// Smooth edges: a shape's picture holds how much of each pixel it covers, and upright shapes
// are drawn from it with edges that fade instead of stair-stepping.

#include "engine/render/shape_coverage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/shape_mesh.h"
#include "engine/render/software_renderer.h"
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

std::vector<Vec2> Box(Vec2 lo, Vec2 hi) {
  return {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}};
}

// The triangles scaled from pixels (y up) to the picture's 0..1.
std::vector<Vec2> InPicture(std::vector<Vec2> pixels, int w, int h) {
  for (Vec2& p : pixels) p = {p.x / static_cast<float>(w), p.y / static_cast<float>(h)};
  return pixels;
}

struct ShareCase {
  const char* what;
  std::vector<Vec2> pixels;  // triangles, in pixels of a 10 x 4 picture, y up
};

// Each pixel holds the share of it the triangles cover, to the nearest of 255 steps, however
// the triangles are wound, cut into pieces, laid over each other or run past the edges.
TEST(ShapeCoverage, EachPixelHoldsItsCoveredShare) {
  // A box from x 1.3 to 6.75 over the lower half-row and the two rows above it: y 0.5 to 3.
  const std::vector<Vec2> box = Box({1.3f, 0.5f}, {6.75f, 3});
  std::vector<Vec2> reversed = box;
  for (size_t i = 0; i < reversed.size(); i += 3) std::swap(reversed[i + 1], reversed[i + 2]);
  std::vector<Vec2> halves = Box({1.3f, 0.5f}, {4.1f, 3});
  for (Vec2 p : Box({4.1f, 0.5f}, {6.75f, 3})) halves.push_back(p);
  std::vector<Vec2> overlaid = box;
  for (Vec2 p : Box({2, 1}, {5, 2})) overlaid.push_back(p);
  std::vector<Vec2> wide = Box({-5, 0.5f}, {6.75f, 3});  // runs past the left edge
  const ShareCase cases[] = {{"a box", box},
                             {"the box wound the other way", reversed},
                             {"the box in two halves", halves},
                             {"the box with a smaller one over it", overlaid}};
  // Rows from the top: row 0 is y 3..4 (clear), rows 1-2 full height, row 3 half covered.
  auto share = [](int x, int row, float left) {
    float cover = std::clamp(std::min<float>(x + 1, 6.75f) - std::max<float>(x, left), 0.f, 1.f);
    float height = row == 0 ? 0 : row == 3 ? 0.5f : 1;
    return static_cast<int>(std::lround(cover * height * 255));
  };
  for (const ShareCase& c : cases) {
    Image img = RasterizeCoverage(InPicture(c.pixels, 10, 4), 10, 4);
    for (int row = 0; row < 4; ++row)
      for (int x = 0; x < 10; ++x)
        EXPECT_NEAR(img.Pixel(x, row)[3], share(x, row, 1.3f), 1)
            << c.what << " at " << x << "," << row;
  }
  Image cut = RasterizeCoverage(InPicture(wide, 10, 4), 10, 4);
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 10; ++x)
      EXPECT_NEAR(cut.Pixel(x, row)[3], share(x, row, -5), 1) << "cut off at " << x << "," << row;
}

// A disc's pixels add up to its area, and its rim pixels take many shades on the way out.
TEST(ShapeCoverage, ADiscsPixelsAddUpToItsArea) {
  std::vector<Vec2> disc;
  AppendEllipse(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, 256);
  Image img = RasterizeCoverage(disc, 64, 64);
  double sum = 0;
  std::set<int> shades;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      sum += img.Pixel(x, y)[3] / 255.0;
      shades.insert(img.Pixel(x, y)[3]);
    }
  EXPECT_NEAR(sum, kPi * 32 * 32, 0.002 * kPi * 32 * 32);
  // 4 x 4 samples a pixel could give only 17 shades.
  EXPECT_GT(shades.size(), 17u) << "a rim of many shades, not of a few sample counts";
}

// The opaque core found while drawing is the one FindOpaqueCore finds in the picture, for
// convex shapes and for one with a notch at its middle column.
TEST(ShapeCoverage, TheCoreFoundWhileDrawingIsThePicturesOwn) {
  std::vector<Vec2> rounded, disc, notched;
  AppendRoundedBox(rounded, {0, 0}, {1, 1}, 0.2f, 8);
  AppendEllipse(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, 64);
  ASSERT_TRUE(AppendPolygon(
      notched, {{0, 0}, {1, 0}, {1, 1}, {0.55f, 1}, {0.5f, 0.6f}, {0.45f, 1}, {0, 1}}));
  const std::pair<const char*, std::vector<Vec2>> shapes[] = {
      {"rounded box", rounded}, {"disc", disc}, {"notched", notched}};
  for (const auto& [what, triangles] : shapes)
    for (auto [w, h] : {std::pair{37, 23}, std::pair{600, 90}, std::pair{16, 101}}) {
      OpaqueCore core;
      Image img = RasterizeCoverage(triangles, w, h, &core);
      OpaqueCore found = FindOpaqueCore(img);
      EXPECT_EQ(std::tie(core.x0, core.y0, core.x1, core.y1),
                std::tie(found.x0, found.y0, found.x1, found.y1))
          << what << " " << w << "x" << h;
      EXPECT_FALSE(core.Empty()) << what;
      for (int y = core.y0; y < core.y1; ++y)
        for (int x = core.x0; x < core.x1; ++x)
          ASSERT_EQ(img.Pixel(x, y)[3], 255) << what << " core pixel " << x << "," << y;
    }
}

// A large picture whose core holds most of it is kept as bands: the whole picture's pixels
// outside its core and nothing of the core. Small ones, and those with little or no core, are
// kept whole.
TEST(CoverageBands, HoldTheWholePicturesPixelsAndNoneOfTheCore) {
  std::vector<Vec2> rounded, disc, sliver;
  AppendRoundedBox(rounded, {0, 0}, {1, 1}, 0.2f, 8);
  AppendEllipse(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, 64);
  sliver = {{0, 0}, {1, 0.02f}, {0, 0.04f}};  // too thin for a full pixel: no core
  const std::pair<const char*, std::vector<Vec2>> shapes[] = {
      {"rounded box", rounded}, {"disc", disc}, {"sliver", sliver}};
  for (const auto& [what, triangles] : shapes)
    for (auto [w, h] : {std::pair{37, 23}, std::pair{648, 720}, std::pair{16, 101}}) {
      OpaqueCore core;
      Image whole = RasterizeCoverage(triangles, w, h, &core);
      CoverageBands bands = RasterizeCoverageBands(triangles, w, h);
      ASSERT_EQ(std::tie(bands.width, bands.height), std::tie(w, h)) << what;
      EXPECT_EQ(std::tie(bands.core.x0, bands.core.y0, bands.core.x1, bands.core.y1),
                std::tie(core.x0, core.y0, core.x1, core.y1))
          << what << " " << w << "x" << h;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(bands.AlphaAt(x, y), whole.Pixel(x, y)[3])
              << what << " " << w << "x" << h << " at " << x << "," << y;
      long coreArea = core.Empty() ? 0L : long{core.x1 - core.x0} * (core.y1 - core.y0);
      bool banded = long{w} * h >= kBandedFromPixels && 2 * coreArea >= long{w} * h;
      EXPECT_EQ(bands.whole, !banded) << what << " " << w << "x" << h;
      EXPECT_EQ(bands.Bytes(), whole.rgba.size() - (banded ? coreArea * 4 : 0)) << what;
    }
}

// Drawn, a shape's bands and the plain fill of its core give the pixels its whole picture
// gives tinted, translucent or not. Mirrored, a picture is copied through SDL's own flipped
// blending, which rounds a translucent tint differently from a fill by a step or two.
TEST(CoverageBands, DrawnTheyGiveTheWholePictureTinted) {
  auto pill = Sprite::FromShape("Pill", SpriteShape::Capsule, {3, 1}, {1, 1, 1, 1});
  Vec2 lo, hi;
  pill->MeshBounds(lo, hi);
  struct Case {
    const char* name;
    Color tint;
    float xScale;  // negative: mirrored left to right
    int rounding;  // what a channel may differ by
  };
  const Case cases[] = {{"opaque", {0.2f, 0.6f, 0.9f, 1}, 100, 0},
                        {"translucent", {0.2f, 0.6f, 0.9f, 0.45f}, 100, 0},
                        {"opaque mirrored", {0.9f, 0.3f, 0.1f, 1}, -100, 0},
                        {"translucent mirrored", {0.9f, 0.3f, 0.1f, 0.6f}, -100, 2}};
  const Color background{0.1f, 0.5f, 0.3f, 1};
  for (const Case& c : cases) {
    Affine2 toScreen{{160.25f, 120}, {c.xScale, 0}, {0, 100}};
    SoftwareRenderer banded(400, 240), whole(400, 240);
    ASSERT_TRUE(banded.Valid() && whole.Valid());
    banded.Clear(background);
    whole.Clear(background);
    ASSERT_TRUE(DrawSmoothShape(banded, *pill, toScreen, c.tint)) << c.name;
    // The whole picture, as the bands' own pixels say, drawn as one tinted copy.
    Vec2 a = toScreen.Apply(lo), b = toScreen.Apply(hi);
    float x0 = std::round(std::min(a.x, b.x)), y0 = std::round(std::min(a.y, b.y));
    int w = static_cast<int>(std::round(std::max(a.x, b.x)) - x0);
    int h = static_cast<int>(std::round(std::max(a.y, b.y)) - y0);
    const CoverageBands* kept = pill->Coverage(w, h);
    ASSERT_NE(kept, nullptr);
    ASSERT_FALSE(kept->whole) << "the case must show the bands and the core's fill";
    Image picture(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = picture.Pixel(x, y);
        p[0] = p[1] = p[2] = 255;
        p[3] = kept->AlphaAt(x, y);
      }
    float u0 = c.xScale < 0 ? 1 : 0, u1 = 1 - u0;
    Vec2 min{x0, y0}, max{x0 + static_cast<float>(w), y0 + static_cast<float>(h)};
    whole.DrawTriangles({{min, c.tint, {u0, 1}},
                         {{max.x, min.y}, c.tint, {u1, 1}},
                         {max, c.tint, {u1, 0}},
                         {min, c.tint, {u0, 1}},
                         {max, c.tint, {u1, 0}},
                         {{min.x, max.y}, c.tint, {u0, 0}}},
                        &picture);
    Image got, want;
    ASSERT_TRUE(banded.ReadPixels(got) && whole.ReadPixels(want));
    int worst = 0;
    for (size_t i = 0; i < got.rgba.size(); ++i)
      worst = std::max(worst, std::abs(got.rgba[i] - want.rgba[i]));
    EXPECT_LE(worst, c.rounding) << c.name;
  }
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
  const CoverageBands* img = pill->Coverage(80, 20);
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->AlphaAt(0, 0), 0);  // corners stay clear
  EXPECT_EQ(img->AlphaAt(79, 19), 0);
  EXPECT_EQ(img->AlphaAt(2, 10), 255);  // the end is round across the whole height
  EXPECT_EQ(img->AlphaAt(40, 0), 255);  // the straight middle reaches the edge
  EXPECT_EQ(pill->Coverage(80, 20), img) << "a size is made once and kept";
}

// A turned shape's picture is its upright picture turned: a quarter turn counter-clockwise
// takes the upright picture's row y to column y and its column x, from the left, to the row x
// from the bottom; mirrored, the rows come in reverse. An asymmetric outline shows a turn the
// wrong way.
TEST_F(SmoothShapes, AQuarterTurnAndAMirrorMoveTheUprightPicturesPixels) {
  Sprite* wedge = Shape("Wedge", SpriteShape::Polygon, {1, 1}, {1, 1, 1, 1});
  wedge->points = {{0, 0}, {2, 0}, {0, 1}};  // a right angle at the bottom-left
  const CoverageBands* up = wedge->Coverage(20, 10);
  const CoverageBands* turned = wedge->TurnedCoverage(20, 10, 1, 4, false);
  const CoverageBands* mirrored = wedge->TurnedCoverage(20, 10, 0, 4, true);
  ASSERT_TRUE(up && turned && mirrored);
  ASSERT_EQ(turned->width, 10);
  ASSERT_EQ(turned->height, 20);
  ASSERT_EQ(mirrored->width, 20);
  // Coverage is exact: the turned outline's corners move only by rounding.
  constexpr int kRounding = 2;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) {
      int a = up->AlphaAt(x, y);
      EXPECT_NEAR(turned->AlphaAt(y, 19 - x), a, kRounding) << x << "," << y;
      EXPECT_NEAR(mirrored->AlphaAt(x, 9 - y), a, kRounding) << x << "," << y;
    }
  EXPECT_EQ(wedge->TurnedCoverage(20, 10, 1, 4, false), turned) << "a turn is made once and kept";
}

// A bar whose width shrinks every frame makes a picture a frame; the pictures of the other
// sizes the sprite is drawn at (the buttons) stay kept instead of being made again.
TEST_F(SmoothShapes, ASizeMadeEveryFrameLeavesTheOtherSizesPicturesKept) {
  Sprite* round = Shape("Round", SpriteShape::Capsule, {1, 1}, {1, 1, 1, 1});
  const CoverageBands* button = round->Coverage(180, 100);
  ASSERT_NE(button, nullptr);
  const std::uint64_t made = button->rows.version;
  for (int w = 640; w > 600; --w) {
    ASSERT_NE(round->Coverage(w, 27), nullptr);
    EXPECT_EQ(round->Coverage(180, 100)->rows.version, made) << "remade after the bar at " << w;
  }
}

// Past the sprite's bound in bytes, the picture used least recently goes, not the others.
TEST_F(SmoothShapes, PastTheBoundTheLeastRecentlyUsedPictureGoes) {
  Sprite* round = Shape("Round", SpriteShape::Circle, {1, 1}, {1, 1, 1, 1});
  const int side = 1024;  // 4 MiB a picture: four fit the bound
  ASSERT_EQ(Sprite::kMaxCoverageBytes, size_t{4} * side * side * 4);
  std::uint64_t version[4];
  for (int i = 0; i < 4; ++i) version[i] = round->Coverage(side, side - i)->rows.version;
  round->Coverage(side, side);  // the first is used again: the second is now the oldest
  round->Coverage(side, side - 4);
  EXPECT_EQ(round->Coverage(side, side)->rows.version, version[0]);
  EXPECT_EQ(round->Coverage(side, side - 2)->rows.version, version[2]);
  EXPECT_EQ(round->Coverage(side, side - 3)->rows.version, version[3]);
  EXPECT_NE(round->Coverage(side, side - 1)->rows.version, version[1]) << "made anew";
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
