#include "store_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/shape_coverage.h"
#include "engine/render/sprite.h"
#include "game/player_skin.h"

namespace ink {
namespace {

// Where the character template (data/templates/character.json) puts each part, in sprite units
// from the body's centre, drawn back to front.
constexpr Vec2 kBumpsAt{0, 0.3f};
constexpr Vec2 kEyesAt{0, 0.07f};
constexpr Vec2 kMouthAt{0, -0.12f};
constexpr Vec2 kWhiskersAt{0, -0.08f};
constexpr Color kOutline{0.169f, 0.227f, 0.333f, 1};  // the interface's ink blue, #2B3A55
constexpr float kOutlineShare = 0.035f;               // of the picture's side

struct Part {
  const Sprite* sprite;
  Vec2 at;
};

// Pixel coverage (0..1) of a part's triangles, placed by `scale` and `origin` (pixels, y down),
// drawn by the engine's coverage rasteriser.
std::vector<float> Coverage(const Part& part, float scale, Vec2 origin, int size) {
  const SpriteMesh& mesh = part.sprite->Mesh();
  const float side = static_cast<float>(size);
  std::vector<Vec2> triangles;
  triangles.reserve(mesh.positions.size());
  for (Vec2 p : mesh.positions)  // across the picture, 0..1 with y up
    triangles.push_back({(origin.x + (p.x + part.at.x) * scale) / side,
                         1 - (origin.y - (p.y + part.at.y) * scale) / side});
  Image drawn = RasterizeCoverage(triangles, size, size);
  std::vector<float> cover(static_cast<size_t>(size) * size);
  for (size_t i = 0; i < cover.size(); ++i) cover[i] = drawn.rgba[i * 4 + 3] / 255.0f;
  return cover;
}

// Grows a coverage by `radius` pixels: each pixel takes the largest coverage within the disc.
std::vector<float> Grow(const std::vector<float>& cover, int size, int radius) {
  std::vector<float> out(cover.size(), 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float best = 0;
      for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= size || sy >= size || dx * dx + dy * dy > radius * radius)
            continue;
          best = std::max(best, cover[static_cast<size_t>(sy) * size + sx]);
        }
      out[static_cast<size_t>(y) * size + x] = best;
    }
  return out;
}

// Lays `color` over the picture where `cover` says, in straight (not premultiplied) alpha.
void Paint(std::vector<Color>& picture, const std::vector<float>& cover, Color color) {
  for (size_t i = 0; i < picture.size(); ++i) {
    float a = cover[i] * color.a;
    if (a <= 0) continue;
    Color& d = picture[i];
    float out = a + d.a * (1 - a);
    auto mix = [&](float s, float t) { return (s * a + t * d.a * (1 - a)) / out; };
    d = {mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b), out};
  }
}

// The parts' extent in sprite units around the body's centre.
void Extent(const std::vector<Part>& parts, Vec2& low, Vec2& high) {
  low = {1e9f, 1e9f};
  high = {-1e9f, -1e9f};
  for (const Part& p : parts)
    for (Vec2 v : p.sprite->Mesh().positions) {
      low = {std::min(low.x, v.x + p.at.x), std::min(low.y, v.y + p.at.y)};
      high = {std::max(high.x, v.x + p.at.x), std::max(high.y, v.y + p.at.y)};
    }
}

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}  // namespace

Image DrawStorePicture(const PlayerSkin& skin, const Sprite& eyes, int size) {
  std::vector<Part> parts;
  if (skin.Bumps) parts.push_back({skin.Bumps, kBumpsAt});
  parts.push_back({skin.Body.front(), {0, 0}});
  parts.push_back({&eyes, kEyesAt});
  if (skin.Mouths.smile) parts.push_back({skin.Mouths.smile, kMouthAt});
  if (skin.Wiskers) parts.push_back({skin.Wiskers, kWhiskersAt});
  int radius = std::max(1, static_cast<int>(std::lround(size * kOutlineShare)));
  Vec2 low, high;
  Extent(parts, low, high);
  float span = std::max(high.x - low.x, high.y - low.y);
  float scale = (size - 2.0f * (radius + 1)) / span;
  Vec2 origin{size * 0.5f - (low.x + high.x) * 0.5f * scale,
              size * 0.5f + (low.y + high.y) * 0.5f * scale};

  std::vector<std::vector<float>> covers;
  std::vector<float> silhouette(static_cast<size_t>(size) * size, 0);
  for (const Part& p : parts) {
    covers.push_back(Coverage(p, scale, origin, size));
    // The outline follows the head (body and bumps); the thin whiskers stay lines.
    if (p.sprite != skin.Bumps && p.sprite != skin.Body.front()) continue;
    for (size_t i = 0; i < silhouette.size(); ++i)
      silhouette[i] = std::max(silhouette[i], covers.back()[i]);
  }
  std::vector<Color> picture(silhouette.size(), Color{0, 0, 0, 0});
  Paint(picture, Grow(silhouette, size, radius), kOutline);
  for (size_t i = 0; i < parts.size(); ++i) Paint(picture, covers[i], parts[i].sprite->color);

  Image out(size, size);
  for (size_t i = 0; i < picture.size(); ++i) {
    std::uint8_t* d = &out.rgba[i * 4];
    d[0] = Byte(picture[i].r);
    d[1] = Byte(picture[i].g);
    d[2] = Byte(picture[i].b);
    d[3] = Byte(picture[i].a);
  }
  return out;
}

}  // namespace ink
