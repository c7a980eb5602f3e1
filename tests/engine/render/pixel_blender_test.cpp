// Blending past SDL: every pixel comes out as straight-alpha "over" gives it (to a step of
// rounding), wide rows (the fast loop) and their ragged ends alike, and nothing is written
// outside the box or the target.

#include "engine/render/pixel_blender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace ink {
namespace {

constexpr int kW = 23, kH = 6;  // rows of 23: five runs of four and a ragged end

struct BlendCase {
  std::string name;
  bool picture;          // a picture's part, else a block of flat colour
  std::uint8_t tint[4];  // the colour, or the picture's tint
  int x, y, w, h;        // the box on the target
};

void PrintTo(const BlendCase& c, std::ostream* os) {
  *os << c.name;
}

// Target pixel (x, y) before blending: every channel differs, alpha included.
std::uint32_t Before(int x, int y) {
  return (std::uint32_t(200 + x % 50) << 24) | (std::uint32_t(x * 11 % 256) << 16) |
         (std::uint32_t(y * 40 % 256) << 8) | std::uint32_t((x + y) * 7 % 256);
}

// The picture: colours and alphas of every kind, 0 and 255 among them.
Image Picture() {
  Image img(kW + 4, kH + 4);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 37);
      p[1] = static_cast<std::uint8_t>(y * 53 + x);
      p[2] = static_cast<std::uint8_t>(255 - x * 9);
      p[3] = static_cast<std::uint8_t>((x * 29 + y * 71) % 7 == 0 ? 0 : (x * 29 + y * 71) % 256);
      if ((x + y) % 5 == 0) p[3] = 255;
    }
  return img;
}

// Straight-alpha over, channel by channel, in floating point.
std::uint32_t Expected(std::uint32_t d, const std::uint8_t s[4]) {
  double a = s[3] / 255.0;
  auto mix = [&](double src, int shift) {
    double dst = (d >> shift) & 0xFF;
    return static_cast<std::uint32_t>(std::lround(src * a + dst * (1 - a))) << shift;
  };
  return mix(255, 24) | mix(s[0], 16) | mix(s[1], 8) | mix(s[2], 0);
}

bool Close(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1) return false;
  return true;
}

class Blending : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blending, GivesStraightAlphaOverInsideTheBoxAndLeavesTheRest) {
  const BlendCase& c = GetParam();
  std::vector<std::uint32_t> target(kW * kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) target[y * kW + x] = Before(x, y);
  PixelBlender blender(target.data(), kW, kH, kW * 4);
  Image picture = Picture();
  constexpr int kSx = 2, kSy = 1;  // where the picture's part starts
  if (c.picture)
    blender.Blend(picture, kSx, kSy, c.w, c.h, c.x, c.y, c.tint);
  else
    blender.FillRect(c.x, c.y, c.w, c.h, c.tint);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint32_t want = Before(x, y);
      bool inside = x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h;
      if (inside) {
        std::uint8_t s[4] = {c.tint[0], c.tint[1], c.tint[2], c.tint[3]};
        if (c.picture) {
          const std::uint8_t* p = picture.Pixel(kSx + x - c.x, kSy + y - c.y);
          for (int k = 0; k < 4; ++k)
            s[k] = static_cast<std::uint8_t>(std::lround(p[k] * c.tint[k] / 255.0));
        }
        want = Expected(want, s);
      }
      ASSERT_TRUE(Close(target[y * kW + x], want))
          << "pixel " << x << "," << y << ": got " << std::hex << target[y * kW + x] << ", want "
          << want;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Blending,
    ::testing::Values(
        BlendCase{"SeeThroughBlockOverTheWholeTarget", false, {10, 200, 90, 51}, 0, 0, kW, kH},
        BlendCase{"OpaqueBlockReplaces", false, {1, 2, 3, 255}, 3, 1, 17, 3},
        BlendCase{"ClearBlockChangesNothing", false, {255, 255, 255, 0}, 0, 0, kW, kH},
        BlendCase{"BlockOffTheTopLeftIsCut", false, {90, 0, 250, 128}, -5, -2, 12, 5},
        BlendCase{"BlockOffTheBottomRightIsCut", false, {0, 90, 250, 200}, 15, 4, 30, 30},
        BlendCase{"PlainPicture", true, {255, 255, 255, 255}, 0, 0, kW, kH},
        BlendCase{"TintedSeeThroughPicture", true, {191, 230, 255, 153}, 1, 0, 21, 5},
        BlendCase{"PictureOffTheTopLeftIsCut", true, {255, 128, 0, 255}, -3, -1, 10, 4},
        BlendCase{"PictureLargerThanTheTargetIsCut", true, {200, 200, 255, 230}, 6, 2, 40, 40}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ink
