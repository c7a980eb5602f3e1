// Sliced images drawn into pixels: the nine cells meet without a gap wherever their edges fall,
// whole pixels or halves, so no background shows inside the image.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas/canvas_image.h"
#include "engine/core/scene_object.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

constexpr int kView = 200;
constexpr Color kBackground{0, 0, 1, 1};

struct SliceCase {
  const char* name;
  bool rounded;         // the rounded box shape; else an opaque picture
  float pixelsPerUnit;  // 200 halves the 25-pixel borders to 12.5 canvas units
  Rect rect;            // canvas units, one per pixel
};

void PrintTo(const SliceCase& c, std::ostream* os) {
  *os << c.name;
}

class SlicedDrawing : public test::WorldTest, public ::testing::WithParamInterface<SliceCase> {
 protected:
  CanvasImage* Make(const SliceCase& c) {
    std::unique_ptr<Sprite> s;
    if (c.rounded) {
      // 100 x 100 sprite pixels, the corners rounded across the borders.
      float unit = 100 / c.pixelsPerUnit;
      s = Sprite::FromShape("Panel", SpriteShape::Box, {unit, unit}, {1, 1, 1, 1});
      s->cornerRadius = unit / 4;
    } else {
      Image opaque(100, 100);
      for (auto& b : opaque.rgba) b = 255;
      s = Sprite::FromImage("Frame", opaque);
    }
    s->pixelsPerUnit = c.pixelsPerUnit;
    s->border = {25, 25, 25, 25};
    auto* image = world->CreateObject("Image")->AddComponent<CanvasImage>();
    image->sprite = static_cast<Sprite*>(db.Add(std::move(s)));
    image->imageType = ImageType::Sliced;
    return image;
  }
};

// Whether the centre of pixel (x, y) (y up) lies inside the sliced rounded box more than a
// pixel and a half from its outline: its corners are quarter ellipses across the corner cells.
bool DeepInside(float cx, float cy, const Rect& r, const SliceBorders& a, bool rounded) {
  constexpr float kMargin = 1.5f;
  if (cx < r.x + kMargin || cx > r.x + r.width - kMargin || cy < r.y + kMargin ||
      cy > r.y + r.height - kMargin)
    return false;
  if (!rounded) return true;
  float ex = cx < r.x + a.left              ? r.x + a.left
             : cx > r.x + r.width - a.right ? r.x + r.width - a.right
                                            : cx;
  float ey = cy < r.y + a.bottom           ? r.y + a.bottom
             : cy > r.y + r.height - a.top ? r.y + r.height - a.top
                                           : cy;
  float rx = (cx < ex ? a.left : a.right) - kMargin, ry = (cy < ey ? a.bottom : a.top) - kMargin;
  if (ex == cx || ey == cy) return true;
  float dx = (cx - ex) / rx, dy = (cy - ey) / ry;
  return dx * dx + dy * dy <= 1;
}

TEST_P(SlicedDrawing, LeavesNoBackgroundInside) {
  const SliceCase& c = GetParam();
  CanvasImage* image = Make(c);
  SoftwareRenderer view(kView, kView);
  ASSERT_TRUE(view.Valid());
  view.Clear(kBackground);
  view.DrawTriangles(image->SlicedVertices(c.rect, {1, 1, 1, 1}), image->sprite->Pixels());
  Image shot;
  ASSERT_TRUE(view.ReadPixels(shot));
  SliceBorders a =
      image->AdjustedBorders(image->SpriteBordersInUnits(), {c.rect.width, c.rect.height});
  std::vector<std::string> holes;
  for (int y = 0; y < kView; ++y)
    for (int x = 0; x < kView; ++x) {
      if (!DeepInside(x + 0.5f, y + 0.5f, c.rect, a, c.rounded)) continue;
      const std::uint8_t* p = shot.Pixel(x, kView - 1 - y);
      if (p[0] < 250 || p[1] < 250) holes.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  EXPECT_TRUE(holes.empty()) << holes.size() << " background pixels inside, the first at "
                             << (holes.empty() ? "" : holes[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlicedDrawing,
    ::testing::Values(
        SliceCase{"RoundedOnWholePixels", true, 100, {20, 20, 150, 80}},
        SliceCase{"RoundedOnHalfPixels", true, 100, {20.5f, 20.5f, 150, 80}},
        SliceCase{"RoundedHalfBorders", true, 200, {20, 20, 150, 80}},
        SliceCase{"RoundedHalfBordersOnHalfPixels", true, 200, {20.5f, 30.5f, 151, 81}},
        SliceCase{"RoundedShrunkToHalves", true, 100, {20, 20, 45, 47}},
        SliceCase{"RoundedOnQuarterPixels", true, 100, {20.25f, 20.75f, 150.5f, 80.5f}},
        SliceCase{"PictureOnHalfPixels", false, 200, {20.5f, 20.5f, 150, 80}},
        SliceCase{"PictureShrunkToHalves", false, 100, {20.5f, 20, 45, 47}}),
    ::test::ByName());

}  // namespace
}  // namespace ink
