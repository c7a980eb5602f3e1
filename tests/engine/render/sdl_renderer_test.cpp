// Batched drawing: runs of equal state reach SDL as one call, rectangles as fills or copies,
// hidden triangles not at all, and the pixels come out as if every triangle had been drawn one
// by one in order.

#include "engine/render/sdl_renderer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/software_renderer.h"

namespace ink {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

std::vector<Vertex> Triangle(Vec2 a, Vec2 b, Vec2 c, Color col) {
  return {{a, col, {}}, {b, col, {}}, {c, col, {}}};
}

// Both halves of the box lo..hi, with picture coordinates across it.
std::vector<Vertex> Box(Vec2 lo, Vec2 hi, Color c) {
  return {{lo, c, {0, 1}}, {{hi.x, lo.y}, c, {1, 1}}, {hi, c, {1, 0}},
          {lo, c, {0, 1}}, {hi, c, {1, 0}},           {{lo.x, hi.y}, c, {0, 0}}};
}

void Append(std::vector<Vertex>& to, const std::vector<Vertex>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!view.Valid()) GTEST_SKIP() << "SDL could not make a software renderer";
    view.Clear({0, 0, 0, 1});
    view.ResetCounts();
  }
  /// Pixel (x, y) counted from the bottom-left, as the renderer's screen counts.
  const std::uint8_t* Px(int x, int y) {
    view.ReadPixels(shot);
    return shot.Pixel(x, shot.height - 1 - y);
  }
  SoftwareRenderer view{40, 40};
  Image shot;
};

TEST_F(SdlRendererTest, ARunOfOneStateIsOneCallAndAStateChangeStartsTheNext) {
  std::vector<Vertex> shapes;
  for (int i = 0; i < 5; ++i)
    Append(shapes, Triangle({i * 8.0f, 0}, {i * 8.0f + 7, 0}, {i * 8.0f, 30}, kRed));
  view.DrawTriangles(shapes, nullptr);
  view.DrawTriangles(Triangle({0, 0}, {5, 0}, {0, 5}, {0, 1, 0, 0.5f}), nullptr);  // blended
  view.DrawTriangles(Triangle({20, 0}, {25, 0}, {20, 5}, kBlue), nullptr);
  view.Flush();
  EXPECT_EQ(view.GetCounts().geometryCalls, 3);
  EXPECT_EQ(view.GetCounts().triangles, 7);
}

TEST_F(SdlRendererTest, LaterTrianglesPaintOverEarlierOnesAcrossRuns) {
  view.DrawTriangles(Triangle({0, 0}, {40, 0}, {0, 40}, kRed), nullptr);
  view.DrawTriangles(Triangle({0, 0}, {20, 0}, {0, 20}, {0, 0, 1, 0.5f}), nullptr);
  view.DrawTriangles(Triangle({0, 0}, {10, 0}, {0, 10}, kWhite), nullptr);
  const std::uint8_t* p = Px(2, 2);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[2], 255);
  p = Px(12, 2);  // half blue over red
  EXPECT_NEAR(p[0], 128, 2);
  EXPECT_NEAR(p[2], 128, 2);
  p = Px(25, 2);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[2], 0);
}

TEST_F(SdlRendererTest, AnUprightBoxIsOneFillOfTheWholePixelsInside) {
  view.DrawTriangles(Box({10, 10}, {20, 30}, kRed), nullptr);
  EXPECT_EQ(Px(10, 10)[0], 255);
  EXPECT_EQ(Px(19, 29)[0], 255);
  EXPECT_EQ(Px(9, 15)[0], 0);
  EXPECT_EQ(Px(20, 15)[0], 0);
  EXPECT_EQ(Px(15, 30)[0], 0);
  EXPECT_EQ(view.GetCounts().rectangles, 1);
  EXPECT_EQ(view.GetCounts().geometryCalls, 0);
}

// A box filled as a rectangle covers exactly the pixels its two triangles would, wherever its
// edges fall: a neighbour drawn as triangles (a rounded corner beside a straight edge) meets it
// without a gap or an overlap.
TEST_F(SdlRendererTest, ABoxFillCoversThePixelsItsTrianglesWould) {
  const Color nearlyRed{254 / 255.0f, 0, 0, 1};  // the halves differ: no rectangle is made of them
  for (Vec2 lo : {Vec2{10, 10}, Vec2{10.5f, 10.5f}, Vec2{10.25f, 9.75f}, Vec2{-0.5f, 3.5f}})
    for (Vec2 size : {Vec2{10, 10}, Vec2{9.5f, 12.5f}}) {
      Vec2 hi = lo + size;
      SoftwareRenderer triangles{40, 40};
      triangles.Clear({0, 0, 0, 1});
      std::vector<Vertex> halves = Box(lo, hi, kRed);
      for (int i = 3; i < 6; ++i) halves[i].color = nearlyRed;
      triangles.DrawTriangles(halves, nullptr);
      ASSERT_EQ(triangles.GetCounts().rectangles, 0);
      view.Clear({0, 0, 0, 1});
      view.DrawTriangles(Box(lo, hi, kRed), nullptr);
      ASSERT_EQ(view.GetCounts().rectangles, 1);
      view.ResetCounts();
      Image want, got;
      triangles.ReadPixels(want);
      view.ReadPixels(got);
      int differ = 0;
      for (size_t i = 0; i < want.rgba.size(); i += 4)
        differ += (want.rgba[i] > 0) != (got.rgba[i] > 0);
      EXPECT_EQ(differ, 0) << "box from " << lo.x << "," << lo.y << " of " << size.x << "x"
                           << size.y;
    }
}

TEST_F(SdlRendererTest, TransparentAndOffViewTrianglesAreDropped) {
  view.DrawTriangles(Triangle({0, 0}, {30, 0}, {0, 30}, {1, 0, 0, 0}), nullptr);
  view.DrawTriangles(Triangle({50, 50}, {60, 50}, {50, 60}, kRed), nullptr);
  view.DrawTriangles(Triangle({-30, 0}, {-1, 0}, {-30, 10}, kRed), nullptr);
  view.Flush();
  EXPECT_EQ(view.GetCounts().dropped, 3);
  EXPECT_EQ(view.GetCounts().triangles, 0);
  EXPECT_EQ(Px(2, 2)[0], 0);
}

TEST_F(SdlRendererTest, APictureCopyTakesEachCallsOwnTint) {
  Image white(4, 4);
  for (size_t i = 0; i < white.rgba.size(); ++i) white.rgba[i] = 255;
  view.DrawTriangles(Box({0, 0}, {4, 4}, kRed), &white);
  view.DrawTriangles(Box({10, 0}, {14, 4}, kBlue), &white);
  view.DrawTriangles(Box({20, 0}, {24, 4}, {1, 1, 1, 0.5f}), &white);
  EXPECT_EQ(view.GetCounts().rectangles, 3);
  const std::uint8_t* p = Px(1, 1);
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(p[2], 0);
  p = Px(11, 1);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[2], 255);
  EXPECT_NEAR(Px(21, 1)[1], 128, 2);  // half white over black
}

// A picture drawn mirrored (texture coordinates running against the axes) stays mirrored
// when it is copied as a rectangle.
TEST_F(SdlRendererTest, AMirroredPictureCopyIsMirrored) {
  Image two(2, 1);  // red left, blue right
  std::uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::copy(px, px + 8, two.rgba.begin());
  std::vector<Vertex> quad = Box({0, 0}, {20, 10}, kWhite);
  for (Vertex& v : quad) v.uv.x = 1 - v.uv.x;
  view.DrawTriangles(quad, &two);
  EXPECT_EQ(view.GetCounts().rectangles, 1);
  EXPECT_EQ(Px(2, 5)[2], 255);
  EXPECT_EQ(Px(18, 5)[0], 255);
}

}  // namespace
}  // namespace ink
