#include "engine/render/pixel_blender.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ink {
namespace {

// The target's bytes run blue, green, red, alpha (ARGB8888 in little-endian words); pictures'
// bytes run red, green, blue, alpha.

// x / 255 rounded, for x up to 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// `s` over `d` by `a` (straight alpha).
inline std::uint8_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
  return static_cast<std::uint8_t>(Div255(s * a + d * (255 - a)));
}

void FillScalar(std::uint8_t* d, int n, const std::uint8_t c[4]) {
  for (int i = 0; i < n * 4; i += 4) {
    d[i] = Mix(c[2], d[i], c[3]);
    d[i + 1] = Mix(c[1], d[i + 1], c[3]);
    d[i + 2] = Mix(c[0], d[i + 2], c[3]);
    d[i + 3] = Mix(255, d[i + 3], c[3]);
  }
}

void BlendScalar(const std::uint8_t* s, std::uint8_t* d, int n, const std::uint8_t t[4]) {
  for (int i = 0; i < n * 4; i += 4) {
    std::uint32_t a = Div255(s[i + 3] * t[3]);
    d[i] = Mix(Div255(s[i + 2] * t[2]), d[i], a);
    d[i + 1] = Mix(Div255(s[i + 1] * t[1]), d[i + 1], a);
    d[i + 2] = Mix(Div255(s[i] * t[0]), d[i + 2], a);
    d[i + 3] = Mix(255, d[i + 3], a);
  }
}

#if defined(__SSE2__)
// The same arithmetic on two pixels' eight channels at a time, in 16-bit lanes.
inline __m128i Div255x8(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels' channels `s` (blue, green, red, 255) over `d` by `a` (each pixel's alpha in all
// four of its lanes).
inline __m128i MixX8(__m128i s, __m128i d, __m128i a) {
  __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, keep)));
}

int FillVector(std::uint8_t* d, int n, const std::uint8_t c[4]) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i s = _mm_set_epi16(255, c[0], c[1], c[2], 255, c[0], c[1], c[2]);
  const __m128i a = _mm_set1_epi16(c[3]);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    auto* p = reinterpret_cast<__m128i*>(d + i * 4);
    __m128i v = _mm_loadu_si128(p);
    __m128i lo = MixX8(s, _mm_unpacklo_epi8(v, zero), a);
    __m128i hi = MixX8(s, _mm_unpackhi_epi8(v, zero), a);
    _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
  }
  return i;
}

// Two picture pixels (red, green, blue, alpha in 16-bit lanes) tinted by `t` (blue, green, red,
// alpha lanes), over `d`.
inline __m128i BlendX8(__m128i s, __m128i d, __m128i t) {
  s = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));  // to blue, green, red, alpha
  s = _mm_shufflehi_epi16(s, _MM_SHUFFLE(3, 0, 1, 2));
  s = Div255x8(_mm_mullo_epi16(s, t));
  __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
  a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  s = _mm_or_si128(_mm_andnot_si128(alphaLanes, s), _mm_and_si128(alphaLanes, _mm_set1_epi16(255)));
  return MixX8(s, d, a);
}

int BlendVector(const std::uint8_t* s, std::uint8_t* d, int n, const std::uint8_t t[4]) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tint = _mm_set_epi16(t[3], t[0], t[1], t[2], t[3], t[0], t[1], t[2]);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
    auto* p = reinterpret_cast<__m128i*>(d + i * 4);
    __m128i v = _mm_loadu_si128(p);
    __m128i lo = BlendX8(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(v, zero), tint);
    __m128i hi = BlendX8(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(v, zero), tint);
    _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
  }
  return i;
}
#else
int FillVector(std::uint8_t*, int, const std::uint8_t*) {
  return 0;
}
int BlendVector(const std::uint8_t*, std::uint8_t*, int, const std::uint8_t*) {
  return 0;
}
#endif

std::uint8_t* Row(std::uint8_t* pixels, int pitch, int y, int x) {
  return pixels + static_cast<ptrdiff_t>(y) * pitch + static_cast<ptrdiff_t>(x) * 4;
}

}  // namespace

bool PixelBlender::Clip(int& sx, int& sy, int& w, int& h, int& dx, int& dy) const {
  if (dx < 0) sx -= dx, w += dx, dx = 0;
  if (dy < 0) sy -= dy, h += dy, dy = 0;
  w = std::min(w, width_ - dx);
  h = std::min(h, height_ - dy);
  return w > 0 && h > 0;
}

void PixelBlender::FillRect(int x, int y, int w, int h, const std::uint8_t c[4]) {
  int sx = 0, sy = 0;
  if (!Valid() || c[3] == 0 || !Clip(sx, sy, w, h, x, y)) return;
  if (c[3] == 255) {
    // Plain stores keep the pixels in the cache for what is blended over them next (SDL's own
    // fill streams them past it, and every blend after it then waits on memory).
    std::uint32_t argb =
        (0xFFu << 24) | (std::uint32_t(c[0]) << 16) | (std::uint32_t(c[1]) << 8) | c[2];
    for (int row = 0; row < h; ++row)
      std::fill_n(reinterpret_cast<std::uint32_t*>(Row(pixels_, pitch_, y + row, x)), w, argb);
    return;
  }
  for (int row = 0; row < h; ++row) {
    std::uint8_t* d = Row(pixels_, pitch_, y + row, x);
    int done = FillVector(d, w, c);
    FillScalar(d + done * 4, w - done, c);
  }
}

void PixelBlender::Blend(const Image& picture, int sx, int sy, int w, int h, int dx, int dy,
                         const std::uint8_t t[4]) {
  if (!Valid() || t[3] == 0 || picture.Empty()) return;
  // Keep to the picture first, then to the target.
  if (sx < 0) dx -= sx, w += sx, sx = 0;
  if (sy < 0) dy -= sy, h += sy, sy = 0;
  w = std::min(w, picture.width - sx);
  h = std::min(h, picture.height - sy);
  if (w <= 0 || h <= 0 || !Clip(sx, sy, w, h, dx, dy)) return;
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* s = picture.Pixel(sx, sy + row);
    std::uint8_t* d = Row(pixels_, pitch_, dy + row, dx);
    int done = BlendVector(s, d, w, t);
    BlendScalar(s + done * 4, d + done * 4, w - done, t);
  }
}

}  // namespace ink
