#include "engine/render/shape_coverage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/drawable.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace ink {
namespace {
constexpr int kSamples = 4;  // per pixel along each axis
}  // namespace

// Samples a band of `rows` picture rows at a time, so a big shape (a popup's panel) needs a
// small scratch surface rather than one sixteen times its own size.
Image RasterizeCoverage(const std::vector<Vec2>& triangles, int width, int height) {
  Image out(width, height);
  if (width <= 0 || height <= 0 || triangles.size() < 3) return out;
  constexpr int kBandRows = 16;
  int sw = width * kSamples, sh = kBandRows * kSamples;
  SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = mask ? SDL_CreateSoftwareRenderer(mask) : nullptr;
  if (!r) {
    if (mask) SDL_FreeSurface(mask);
    return out;
  }
  std::vector<SDL_Vertex> v;
  v.reserve(triangles.size());
  for (int band = 0; band < height; band += kBandRows) {
    v.clear();
    float top = static_cast<float>(band * kSamples);  // sample rows above this band
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
      for (size_t k = 0; k < 3; ++k) {
        Vec2 p = triangles[i + k];
        v.push_back(
            {{p.x * sw, (1 - p.y) * height * kSamples - top}, {255, 255, 255, 255}, {0, 0}});
      }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    SDL_RenderFlush(r);
    SDL_LockSurface(mask);
    for (int y = band; y < std::min(height, band + kBandRows); ++y)
      for (int x = 0; x < width; ++x) {
        int covered = 0;
        for (int sy = 0; sy < kSamples; ++sy) {
          const auto* row = reinterpret_cast<const Uint32*>(
              static_cast<const Uint8*>(mask->pixels) + ((y - band) * kSamples + sy) * mask->pitch);
          for (int sx = 0; sx < kSamples; ++sx) covered += (row[x * kSamples + sx] >> 24) != 0;
        }
        std::uint8_t* px = out.Pixel(x, y);
        px[0] = px[1] = px[2] = 255;
        px[3] = static_cast<std::uint8_t>((covered * 255 + kSamples * kSamples / 2) /
                                          (kSamples * kSamples));
      }
    SDL_UnlockSurface(mask);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(mask);
  return out;
}

OpaqueCore FindOpaqueCore(const Image& img) {
  int w = img.width, h = img.height;
  // Each row's run of full pixels around the middle column.
  std::vector<int> left(h), right(h);
  for (int y = 0; y < h; ++y) {
    int mid = w / 2, l = mid, r = mid;
    if (img.Pixel(mid, y)[3] == 255) {
      while (l > 0 && img.Pixel(l - 1, y)[3] == 255) --l;
      while (r < w && img.Pixel(r, y)[3] == 255) ++r;
    }
    left[y] = l;
    right[y] = r;
  }
  OpaqueCore best;
  long bestArea = 0;
  for (int y0 = 0; y0 < (h + 1) / 2; ++y0) {
    int y1 = h - y0, l = 0, r = w;
    for (int y = y0; y < y1; ++y) l = std::max(l, left[y]), r = std::min(r, right[y]);
    long area = static_cast<long>(std::max(0, r - l)) * (y1 - y0);
    if (area > bestArea) bestArea = area, best = {l, y0, r, y1};
  }
  return best;
}

namespace {

// Draws `picture` (a coverage picture) tinted, its top-left pixel at (x0, top) on the screen
// (y up, `top` the upper edge), mirrored when asked. An opaque tint fills the picture's core
// plainly and blends only the band around it.
void DrawCoverage(Renderer& renderer, const Image& picture, const OpaqueCore& core, float x0,
                  float y0, bool mirrorX, bool mirrorY, Color tint) {
  int w = picture.width, h = picture.height;
  float x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
  static thread_local std::vector<Vertex> quad;  // reused: drawing runs every frame
  quad.clear();
  // Picture pixel (px, py), rows from the top, to its place on the screen and its coordinates.
  auto corner = [&](int px, int py) {
    float u = static_cast<float>(px) / w, v = static_cast<float>(py) / h;
    float sx = mirrorX ? x1 - px : x0 + px, sy = mirrorY ? y0 + py : y1 - py;
    return Vertex{{sx, sy}, tint, {u, v}};
  };
  auto part = [&](int ax, int ay, int bx, int by) {
    if (ax >= bx || ay >= by) return;
    Vertex p = corner(ax, ay), q = corner(bx, ay), r = corner(bx, by), s = corner(ax, by);
    quad.insert(quad.end(), {p, q, r, p, r, s});
  };
  if (tint.a < 1 || core.Empty()) {
    part(0, 0, w, h);
    renderer.DrawTriangles(quad, &picture);
    return;
  }
  part(0, 0, w, core.y0);  // the bands around the core, blended
  part(0, core.y1, w, h);
  part(0, core.y0, core.x0, core.y1);
  part(core.x1, core.y0, w, core.y1);
  if (!quad.empty()) renderer.DrawTriangles(quad, &picture);
  quad.clear();
  part(core.x0, core.y0, core.x1, core.y1);  // the core, one plain fill
  renderer.DrawTriangles(quad, nullptr);
}

// A turned or mirrored shape: its picture made turned (in steps fine enough that the rim moves
// about a pixel from one to the next) and drawn upright, centred where the shape's box is.
bool DrawTurnedShape(Renderer& renderer, const Sprite& sprite, const Affine2& toScreen,
                     Color tint) {
  float sx = toScreen.ex.Length(), sy = toScreen.ey.Length();
  if (sx <= 0 || sy <= 0 || std::abs(Dot(toScreen.ex, toScreen.ey)) > 1e-3f * sx * sy)
    return false;  // slanted
  Vec2 lo, hi;
  sprite.MeshBounds(lo, hi);
  int w = static_cast<int>(std::lround(sx * (hi.x - lo.x)));
  int h = static_cast<int>(std::lround(sy * (hi.y - lo.y)));
  if (w < 1 || h < 1) return false;
  bool mirror = Cross(toScreen.ex, toScreen.ey) < 0;
  int steps = std::clamp((static_cast<int>(std::ceil(kPi * std::max(w, h))) + 7) / 8 * 8, 8, 512);
  float turns = std::atan2(toScreen.ex.y, toScreen.ex.x) / (2 * kPi);
  int step = static_cast<int>(std::lround(turns * static_cast<float>(steps))) % steps;
  if (step < 0) step += steps;
  OpaqueCore core;
  const Image* picture = sprite.TurnedCoverage(w, h, step, steps, mirror, &core);
  if (!picture) return false;
  Vec2 centre = toScreen.Apply((lo + hi) * 0.5f);
  float x0 = std::round(centre.x - static_cast<float>(picture->width) / 2);
  float y0 = std::round(centre.y - static_cast<float>(picture->height) / 2);
  DrawCoverage(renderer, *picture, core, x0, y0, false, false, tint);
  return true;
}

}  // namespace

bool DrawSmoothShape(Renderer& renderer, const Sprite& sprite, const Affine2& toScreen,
                     Color tint) {
  if (sprite.shape == SpriteShape::Image) return false;
  bool upright = toScreen.ex.y == 0 && toScreen.ey.x == 0;
  if (!upright) return DrawTurnedShape(renderer, sprite, toScreen, tint);
  if (!sprite.HasSmoothedEdges()) return false;
  if ((toScreen.ex.x < 0 || toScreen.ey.y < 0) && DrawTurnedShape(renderer, sprite, toScreen, tint))
    return true;  // mirrored: a picture made mirrored is copied faster than one drawn flipped
  Vec2 lo, hi;
  sprite.MeshBounds(lo, hi);
  Vec2 a = toScreen.Apply(lo), b = toScreen.Apply(hi);
  float x0 = std::round(std::min(a.x, b.x)), y0 = std::round(std::min(a.y, b.y));
  int w = static_cast<int>(std::round(std::max(a.x, b.x)) - x0);
  int h = static_cast<int>(std::round(std::max(a.y, b.y)) - y0);
  OpaqueCore core;
  const Image* picture = sprite.Coverage(w, h, &core);
  if (!picture) return false;
  // The picture's first row is the shape's top; a mirrored mapping mirrors the picture.
  DrawCoverage(renderer, *picture, core, x0, y0, a.x > b.x, a.y > b.y, tint);
  return true;
}

}  // namespace ink
