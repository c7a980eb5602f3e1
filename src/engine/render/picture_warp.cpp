#include "engine/render/picture_warp.h"

#include <algorithm>
#include <cmath>

namespace ink {
namespace {

// The texel (x, y) premultiplied by its alpha, into `sum` weighted by `w`; none outside.
void AddTexel(const Image& p, int x, int y, float w, float sum[4]) {
  if (w <= 0 || x < 0 || y < 0 || x >= p.width || y >= p.height) return;
  const std::uint8_t* t = p.Pixel(x, y);
  float a = t[3] * w;
  sum[0] += t[0] * a;
  sum[1] += t[1] * a;
  sum[2] += t[2] * a;
  sum[3] += a;
}

// The picture between its texels at (x, y) in texel units (0..width across it), outside it
// fading to transparent, premultiplied into `sum` with weight `w`.
void AddSample(const Image& p, float x, float y, float w, float sum[4]) {
  float fx = x - 0.5f, fy = y - 0.5f;
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  AddTexel(p, x0, y0, w * (1 - tx) * (1 - ty), sum);
  AddTexel(p, x0 + 1, y0, w * tx * (1 - ty), sum);
  AddTexel(p, x0, y0 + 1, w * (1 - tx) * ty, sum);
  AddTexel(p, x0 + 1, y0 + 1, w * tx * ty, sum);
}

// A premultiplied sum written back straight.
void Store(const float sum[4], std::uint8_t* out) {
  if (sum[3] <= 0) return;
  for (int i = 0; i < 3; ++i)
    out[i] = static_cast<std::uint8_t>(std::min(255.0f, sum[i] / sum[3] + 0.5f));
  out[3] = static_cast<std::uint8_t>(std::min(255.0f, sum[3] + 0.5f));
}

}  // namespace

WarpedPicture WarpedPicture::Of(const Image& picture, const Vec2 corners[4], int samples) {
  WarpedPicture out;
  if (picture.Empty()) return out;
  // Across the picture (u) and up it (v), each from 0 to 1.
  Vec2 o = corners[0], across = corners[3] - corners[0], up = corners[1] - corners[0];
  float det = across.x * up.y - across.y * up.x;
  if (!(std::fabs(det) > 1e-6f)) return out;
  Vec2 lo = o, hi = o;
  for (Vec2 c : {corners[1], corners[3], corners[1] + across}) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  // A pixel beyond each side holds the fading edge.
  int x0 = static_cast<int>(std::floor(lo.x)) - 1, y0 = static_cast<int>(std::floor(lo.y)) - 1;
  int x1 = static_cast<int>(std::ceil(hi.x)) + 1, y1 = static_cast<int>(std::ceil(hi.y)) + 1;
  out.origin = {static_cast<float>(x0), static_cast<float>(y0)};
  out.image = Image(x1 - x0, y1 - y0);
  float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
  int n = std::max(1, samples);
  float weight = 1.0f / static_cast<float>(n * n);
  for (int row = 0; row < out.image.height; ++row)
    for (int col = 0; col < out.image.width; ++col) {
      float sum[4] = {0, 0, 0, 0};
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          Vec2 d = Vec2{x0 + col + (i + 0.5f) / n, y1 - row - (j + 0.5f) / n} - o;
          float u = (d.x * up.y - d.y * up.x) / det, v = (across.x * d.y - across.y * d.x) / det;
          AddSample(picture, u * w, (1 - v) * h, weight, sum);
        }
      Store(sum, out.image.Pixel(col, row));
    }
  return out;
}

}  // namespace ink
