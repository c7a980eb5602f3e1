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

Image RasterizeCoverage(const std::vector<Vec2>& triangles, int width, int height) {
  Image out(width, height);
  if (width <= 0 || height <= 0 || triangles.size() < 3) return out;
  int sw = width * kSamples, sh = height * kSamples;
  SDL_Surface* mask = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!mask) return out;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(mask);
  if (!r) {
    SDL_FreeSurface(mask);
    return out;
  }
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  std::vector<SDL_Vertex> v;
  v.reserve(triangles.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3)
    for (size_t k = 0; k < 3; ++k) {
      Vec2 p = triangles[i + k];
      v.push_back({{p.x * sw, (1 - p.y) * sh}, {255, 255, 255, 255}, {0, 0}});
    }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
  SDL_RenderFlush(r);
  SDL_LockSurface(mask);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) +
                                                          (y * kSamples + sy) * mask->pitch);
        for (int sx = 0; sx < kSamples; ++sx) covered += (row[x * kSamples + sx] >> 24) != 0;
      }
      std::uint8_t* px = out.Pixel(x, y);
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<std::uint8_t>((covered * 255 + kSamples * kSamples / 2) /
                                        (kSamples * kSamples));
    }
  SDL_UnlockSurface(mask);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(mask);
  return out;
}

bool DrawSmoothShape(Renderer& renderer, const Sprite& sprite, const Affine2& toScreen,
                     Color tint) {
  if (!sprite.HasSmoothedEdges() || toScreen.ex.y != 0 || toScreen.ey.x != 0) return false;
  Vec2 lo, hi;
  sprite.MeshBounds(lo, hi);
  Vec2 a = toScreen.Apply(lo), b = toScreen.Apply(hi);
  float x0 = std::round(std::min(a.x, b.x)), y0 = std::round(std::min(a.y, b.y));
  int w = static_cast<int>(std::round(std::max(a.x, b.x)) - x0);
  int h = static_cast<int>(std::round(std::max(a.y, b.y)) - y0);
  const Image* picture = sprite.Coverage(w, h);
  if (!picture) return false;
  // The picture's first row is the shape's top; a mirrored mapping mirrors the picture.
  float u0 = a.x <= b.x ? 0.0f : 1.0f, vBottom = a.y <= b.y ? 1.0f : 0.0f;
  float u1 = 1 - u0, vTop = 1 - vBottom;
  float x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
  static thread_local std::vector<Vertex> quad;  // reused: drawing runs every frame
  quad = {{{x0, y0}, tint, {u0, vBottom}}, {{x1, y0}, tint, {u1, vBottom}},
          {{x1, y1}, tint, {u1, vTop}},    {{x0, y0}, tint, {u0, vBottom}},
          {{x1, y1}, tint, {u1, vTop}},    {{x0, y1}, tint, {u0, vTop}}};
  renderer.DrawTriangles(quad, picture);
  return true;
}

}  // namespace ink
