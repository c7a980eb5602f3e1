// Bent characters are resampled upright: a picture laid on turned corners keeps its pixels when
// it is not turned, keeps its area when it is, averages a picture drawn larger, and a turned
// glyph drawn on screen fades at its edges over a pixel instead of stepping straight from
// background to full colour.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_text.h"
#include "engine/render/picture_warp.h"
#include "engine/ui/rect_transform.h"
#include "render_fixture.h"

namespace ink {
namespace {

Image Opaque(int w, int h) {
  Image img(w, h);
  for (auto& b : img.rgba) b = 255;
  return img;
}

// Corners bottom-left, top-left, top-right, bottom-right of a w x h box turned `degrees` about
// `centre`.
void Turned(Vec2 centre, float w, float h, float degrees, Vec2 out[4]) {
  float r = degrees * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
  const Vec2 local[4] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}};
  for (int i = 0; i < 4; ++i)
    out[i] = centre + Vec2{local[i].x * c - local[i].y * s, local[i].x * s + local[i].y * c};
}

TEST(WarpedPicture, AnUprightPictureOnWholePixelsComesBackAsItWas) {
  Image p(3, 2);
  for (size_t i = 0; i < p.rgba.size(); ++i)
    p.rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 9);
  const Vec2 corners[4] = {{10, 20}, {10, 22}, {13, 22}, {13, 20}};
  WarpedPicture w = WarpedPicture::Of(p, corners);
  ASSERT_EQ(w.image.width, 5);  // a pixel of fading edge on each side
  ASSERT_EQ(w.image.height, 4);
  EXPECT_EQ(w.origin, (Vec2{9, 19}));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(w.image.Pixel(x + 1, y + 1)[k], p.Pixel(x, y)[k])
            << x << "," << y << " byte " << k;
  EXPECT_EQ(w.image.Pixel(0, 1)[3], 0);
}

// Drawn at twice the size, two by two samples per pixel average each block of four texels.
TEST(WarpedPicture, SamplesPerPixelAverageAPictureDrawnLarger) {
  Image p(4, 2);  // left half: opaque white and clear in turn; right half: opaque grey
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* t = p.Pixel(x, y);
      bool white = x < 2 && (x + y) % 2 == 0;
      t[0] = t[1] = t[2] = white ? 255 : 100;
      t[3] = x < 2 && !white ? 0 : 255;
    }
  const Vec2 corners[4] = {{0, 0}, {0, 1}, {2, 1}, {2, 0}};
  WarpedPicture w = WarpedPicture::Of(p, corners, 2);
  ASSERT_EQ(w.image.width, 4);
  ASSERT_EQ(w.image.height, 3);
  const std::uint8_t* half = w.image.Pixel(1, 1);
  EXPECT_EQ(half[0], 255) << "a clear texel adds no colour";
  EXPECT_NEAR(half[3], 128, 1);
  const std::uint8_t* grey = w.image.Pixel(2, 1);
  EXPECT_EQ(grey[0], 100);
  EXPECT_EQ(grey[3], 255);
}

TEST(WarpedPicture, ATurnedPictureKeepsItsAreaAndFadesAtItsEdges) {
  Image square = Opaque(20, 20);
  for (float degrees : {20.0f, 30.0f, -40.0f}) {
    Vec2 corners[4];
    Turned({50, 50}, 20, 20, degrees, corners);
    WarpedPicture w = WarpedPicture::Of(square, corners);
    float area = 0;
    int partly = 0;
    for (size_t i = 3; i < w.image.rgba.size(); i += 4) {
      area += w.image.rgba[i] / 255.0f;
      partly += w.image.rgba[i] > 0 && w.image.rgba[i] < 255;
    }
    EXPECT_NEAR(area, 400, 8) << degrees;
    EXPECT_GT(partly, 60) << degrees << ": the outline, 80 pixels long, is partly covered";
  }
  const Vec2 flat[4] = {{0, 0}, {0, 0}, {5, 0}, {5, 0}};
  EXPECT_TRUE(WarpedPicture::Of(square, flat).image.Empty());
  EXPECT_TRUE(WarpedPicture::Of(Image(), flat).image.Empty());
}

class BentText : public test::RenderTest {};

// A hard step is a pixel next to another (across or up) that goes from background to full
// colour at once; along a slanted edge, a smooth one never does.
TEST_F(BentText, ATurnedGlyphFadesAtItsEdges) {
  Font::SetPath(Font::kDefaultPath);
  if (!Font::Available()) GTEST_SKIP() << "the font is not installed";
  UseScreen(200, 200);
  SceneObject* canvasObject = world->CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<Canvas>();
  SceneObject* label = world->CreateObject("Label", canvasObject);
  label->AddComponent<RectTransform>()->sizeDelta = {200, 200};
  auto* text = label->AddComponent<CanvasText>();
  text->SetText("I");
  text->fontSize = 80;
  text->color = {1, 1, 1, 1};
  for (float degrees : {20.0f, 30.0f, -40.0f}) {
    canvas->Layout();
    text->ForceMeshUpdate();
    TextCharacter& ch = text->Characters().at(0);
    Vec2 centre = (ch.corners[0] + ch.corners[2]) * 0.5f;
    Turned(centre, ch.corners[2].x - ch.corners[0].x, ch.corners[2].y - ch.corners[0].y, degrees,
           ch.corners);
    text->UpdateVertexData();
    renderer->Clear({0, 0, 0, 1});
    text->Draw(*renderer, 1, 1);
    Image shot;
    ASSERT_TRUE(renderer->ReadPixels(shot));
    auto red = [&](int x, int y) { return shot.Pixel(x, y)[0]; };
    auto hard = [](int a, int b) { return std::min(a, b) <= 8 && std::max(a, b) >= 247; };
    int full = 0, steps = 0;
    for (int y = 0; y + 1 < shot.height; ++y)
      for (int x = 0; x + 1 < shot.width; ++x) {
        full += red(x, y) >= 247;
        steps += hard(red(x, y), red(x + 1, y)) + hard(red(x, y), red(x, y + 1));
      }
    EXPECT_GT(full, 200) << degrees << ": the stem is drawn";
    EXPECT_EQ(steps, 0) << degrees;
  }
}

}  // namespace
}  // namespace ink
