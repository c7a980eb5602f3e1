#include "engine/render/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"

namespace ink {
namespace {

// The limit holds for each of the two caches by itself; a full cache is emptied whole, not entry
// by entry.
constexpr size_t kMaxTextures = 512;

// Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp
// keeps the cast within 0..255.
Uint8 ToByte(float v) {
  return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

bool SameColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SamePoint(const SDL_FPoint& a, const SDL_FPoint& b) {
  return a.x == b.x && a.y == b.y;
}

// The corners of two triangles that together make an axis-aligned rectangle: both halves of it,
// sharing its diagonal. Fills `lo` and `hi` with its corners (SDL's pixels) and `at` with the
// vertex found at each corner (0: lo.x/lo.y, 1: hi.x/lo.y, 2: hi.x/hi.y, 3: lo.x/hi.y).
bool RectangleOf(const SDL_Vertex* v, SDL_FPoint& lo, SDL_FPoint& hi, int at[4]) {
  lo = hi = v[0].position;
  for (int i = 1; i < 6; ++i) {
    lo = {std::min(lo.x, v[i].position.x), std::min(lo.y, v[i].position.y)};
    hi = {std::max(hi.x, v[i].position.x), std::max(hi.y, v[i].position.y)};
  }
  if (!(hi.x > lo.x && hi.y > lo.y)) return false;
  // Index of the vertex each triangle has at each corner, -1 where it has none.
  int seen[2][4] = {{-1, -1, -1, -1}, {-1, -1, -1, -1}};
  for (int t = 0; t < 2; ++t)
    for (int k = 0; k < 3; ++k) {
      const SDL_FPoint& p = v[t * 3 + k].position;
      bool left = p.x == lo.x, right = p.x == hi.x, top = p.y == lo.y, bottom = p.y == hi.y;
      // A vertex inside the box or partway along an edge means the shape is no plain rectangle.
      if (!(left || right) || !(top || bottom)) return false;
      int corner = top ? (left ? 0 : 1) : (right ? 2 : 3);
      if (seen[t][corner] >= 0) return false;  // a corner twice: a flat triangle
      seen[t][corner] = t * 3 + k;
    }
  // Each triangle leaves out one corner; they must leave out opposite ones.
  int missing[2] = {-1, -1};
  for (int t = 0; t < 2; ++t)
    for (int c = 0; c < 4; ++c)
      if (seen[t][c] < 0) missing[t] = c;
  // Corners are numbered around the box, so opposite ones differ by 2: if the first triangle lacks
  // corner 1, the second must lack 3. Otherwise the two halves overlap and leave part of the box
  // bare.
  if ((missing[0] + 2) % 4 != missing[1]) return false;
  for (int c = 0; c < 4; ++c) at[c] = seen[0][c] >= 0 ? seen[0][c] : seen[1][c];
  // The two corners on the diagonal belong to both triangles; if their texture coordinates differ,
  // the halves show different parts of the picture and one copy cannot stand for them.
  for (int c = 0; c < 4; ++c)
    if (seen[0][c] >= 0 && seen[1][c] >= 0 &&
        !SamePoint(v[seen[0][c]].tex_coord, v[seen[1][c]].tex_coord))
      return false;
  return true;
}

// Colours a step or two apart are one colour to the eye, but SDL's software renderer fills a
// triangle of one colour far faster than it shades one (a long stroke's gradient moves a step
// every few points).
void FlattenNearlyEqualColours(SDL_Vertex* t) {
  auto close = [](Uint8 a, Uint8 b) { return std::abs(int(a) - int(b)) <= 2; };
  for (int i = 1; i < 3; ++i) {
    const SDL_Color &a = t[0].color, &b = t[i].color;
    // Alpha has to match exactly. Both other vertices are compared with the first, whose colour
    // the whole triangle then takes.
    if (!close(a.r, b.r) || !close(a.g, b.g) || !close(a.b, b.b) || a.a != b.a) return;
  }
  t[1].color = t[2].color = t[0].color;
}

// The whole pixels (or texels) between two corners, each edge put on a whole position by `whole`.
SDL_Rect Snap(SDL_FPoint lo, SDL_FPoint hi, float (*whole)(float)) {
  int x0 = static_cast<int>(whole(lo.x)), y0 = static_cast<int>(whole(lo.y));
  int x1 = static_cast<int>(whole(hi.x)), y1 = static_cast<int>(whole(hi.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

// The pixels that the two triangles would have covered. SDL's software renderer drops the
// fraction of every corner before it fills (an edge at 10.5 or 10.9 is filled as one at 10; on
// the view, flooring does the same); a rectangle rounded to the nearest pixel instead would
// leave a one-pixel gap beside the triangles of a neighbouring cell, or overlap them, along the
// edge they share.
SDL_Rect PixelsCovered(SDL_FPoint lo, SDL_FPoint hi) {
  return Snap(lo, hi, [](float v) { return std::floor(v); });
}

// The texels of a picture whose centres lie inside.
SDL_Rect TexelsInside(SDL_FPoint lo, SDL_FPoint hi) {
  return Snap(lo, hi, [](float v) { return std::round(v); });
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* target, int width, int height)
    : renderer_(target), width_(width), height_(height) {
  SetTarget(target);
}

// An SDL texture belongs to the renderer that made it, and this keeps the ones already made. Call
// ReleaseTextures before moving to a different renderer. A null target turns the drawing methods
// into no-ops.
void SdlRenderer::SetTarget(SDL_Renderer* target) {
  renderer_ = target;
  if (!renderer_ || whitePixel_) return;
  whitePixel_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!whitePixel_) return;
  Uint32 white = 0xFFFFFFFFu;
  SDL_UpdateTexture(whitePixel_, nullptr, &white, 4);
  SDL_SetTextureBlendMode(whitePixel_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  ReleaseTextures();
}

// Has to run while the SDL renderer still exists, since destroying that frees its textures too.
// The gathered run is dropped undrawn because it may point at a texture destroyed here.
void SdlRenderer::ReleaseTextures() {
  run_.clear();
  if (whitePixel_) SDL_DestroyTexture(whitePixel_);
  whitePixel_ = nullptr;
  for (auto& [img, t] : textures_) SDL_DestroyTexture(t.texture);
  textures_.clear();
  for (auto& [key, t] : tinted_) SDL_DestroyTexture(t);
  tinted_.clear();
}

void SdlRenderer::Clear(Color color) {
  if (!renderer_) return;
  Submit();
  SDL_Color c = ToSdl(color);
  SDL_Rect all{0, 0, width_, height_};
  if (c.a == 255 && BlendDirect(nullptr, all, all, c)) return;  // an opaque block replaces
  // With blending off the colour replaces the old pixels, alpha included.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

// Returns the cached texture while both the picture's address and its version match, so changed
// pixels are uploaded again only under a new version. A later call may destroy the texture
// returned here.
SDL_Texture* SdlRenderer::TextureFor(const Image& picture) {
  auto it = textures_.find(&picture);
  if (it != textures_.end() && it->second.version == picture.version) return it->second.texture;
  Submit();  // the pending run may use a texture about to go
  if (it != textures_.end()) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  if (textures_.size() >= kMaxTextures) {
    for (auto& [img, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
  }
  // ARGB is the layout SDL's software blitters blend fastest.
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, picture.width, picture.height);
  if (!tex) return nullptr;
  std::vector<Uint8> argb(picture.rgba.size());
  SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                    picture.width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), picture.width * 4);
  SDL_UpdateTexture(tex, nullptr, argb.data(), picture.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  textures_[&picture] = {tex, picture.version};
  return tex;
}

// With a picture, makes a copy of it with the tint multiplied in, and the w and h passed are
// ignored; without one, makes a plain w x h block of the colour. The version is part of the key,
// so a changed picture gets a new copy.
SDL_Texture* SdlRenderer::TintedTextureFor(const Image* picture, SDL_Color c, int w, int h) {
  if (picture) w = picture->width, h = picture->height;
  TintKey key{picture, picture ? picture->version : 0,
              (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a, w, h};
  if (auto it = tinted_.find(key); it != tinted_.end()) return it->second;
  // No Submit is needed here: tinted textures are copied at once by DrawAsRectangle and never
  // enter run_.
  if (tinted_.size() >= kMaxTextures) {
    for (auto& [k, t] : tinted_) SDL_DestroyTexture(t);
    tinted_.clear();
  }
  SDL_Texture* tex =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return nullptr;
  std::vector<Uint32> argb(static_cast<size_t>(w) * static_cast<size_t>(h));
  // The same products SDL's colour modulation would make, texel by texel.
  auto mod = [](unsigned v, unsigned m) { return v * m / 255; };
  for (size_t i = 0; i < argb.size(); ++i) {
    const std::uint8_t* p = picture ? &picture->rgba[i * 4] : nullptr;
    unsigned r = p ? mod(p[0], c.r) : c.r, g = p ? mod(p[1], c.g) : c.g;
    unsigned b = p ? mod(p[2], c.b) : c.b, a = p ? mod(p[3], c.a) : c.a;
    argb[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  tinted_[key] = tex;
  return tex;
}

void SdlRenderer::Submit() {
  if (run_.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(runBlend_));
  if (runTexture_) SDL_SetTextureColorMod(runTexture_, 255, 255, 255);
  if (runTexture_) SDL_SetTextureAlphaMod(runTexture_, 255);
  SDL_RenderGeometry(renderer_, runTexture_, run_.data(), static_cast<int>(run_.size()), nullptr,
                     0);
  counts_.geometryCalls++;
  counts_.triangles += static_cast<long long>(run_.size() / 3);
  run_.clear();
}

// Also true for a triangle with no visible corner. The test uses the bounding box, so a triangle
// passing close to a corner of the view may be kept though it covers nothing.
bool SdlRenderer::OffView(const SDL_Vertex* v) const {
  if (v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0) return true;
  float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
  float x1 = std::max({v[0].position.x, v[1].position.x, v[2].position.x});
  float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
  float y1 = std::max({v[0].position.y, v[1].position.y, v[2].position.y});
  return x1 < 0 || y1 < 0 || x0 > static_cast<float>(width_) || y0 > static_cast<float>(height_);
}

void SdlRenderer::AddTriangle(const SDL_Vertex* v, SDL_Texture* texture) {
  // Textured triangles always blend, since their texels may be see-through even when the vertex
  // colours are opaque.
  bool opaque = !texture && v[0].color.a == 255 && v[1].color.a == 255 && v[2].color.a == 255;
  int blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  // SDL's software renderer blends an untextured triangle through a scratch surface of its
  // own, made and freed per triangle; a textured one blends in place. Through one white texel
  // the see-through triangles keep their colours and skip that.
  bool white = !texture && !opaque && whitePixel_;
  if (white) texture = whitePixel_;
  // A change of texture or blend mode ends the run, which keeps triangles in the order they were
  // given.
  if (!run_.empty() && (runTexture_ != texture || runBlend_ != blend)) Submit();
  runTexture_ = texture;
  runBlend_ = blend;
  size_t at = run_.size();
  run_.insert(run_.end(), v, v + 3);
  if (white)
    for (size_t i = at; i < run_.size(); ++i) run_[i].tex_coord = {0.5f, 0.5f};
}

bool SdlRenderer::DrawAsRectangle(const SDL_Vertex* v, const Image* picture) {
  for (int i = 1; i < 6; ++i)
    if (!SameColor(v[i].color, v[0].color)) return false;
  SDL_FPoint lo, hi;
  int at[4];
  if (!RectangleOf(v, lo, hi, at)) return false;
  SDL_Color c = v[0].color;
  SDL_Rect dst = PixelsCovered(lo, hi);
  if (c.a == 0 || dst.x >= width_ || dst.y >= height_ || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) {
    counts_.dropped += 2;
    return true;
  }
  if (!picture) {
    Submit();
    counts_.rectangles++;
    if (dst.w <= 0 || dst.h <= 0) return true;
    if (BlendDirect(nullptr, dst, dst, c)) return true;
    SDL_Texture* block = c.a == 255 ? nullptr : TintedTextureFor(nullptr, c, dst.w, dst.h);
    if (block) return SDL_RenderCopy(renderer_, block, nullptr, &dst), true;
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &dst);
    return true;
  }
  // A picture copy: texture coordinates must run along the rectangle's axes.
  const SDL_FPoint &t0 = v[at[0]].tex_coord, &t1 = v[at[1]].tex_coord, &t2 = v[at[2]].tex_coord,
                   &t3 = v[at[3]].tex_coord;
  if (t0.y != t1.y || t3.y != t2.y || t0.x != t3.x || t1.x != t2.x) return false;
  if (t0.x == t1.x || t0.y == t3.y) return false;
  float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
  float u0 = std::min(t0.x, t1.x) * w, u1 = std::max(t0.x, t1.x) * w;
  float w0 = std::min(t0.y, t3.y) * h, w1 = std::max(t0.y, t3.y) * h;
  SDL_Rect src = TexelsInside({u0, w0}, {u1, w1});
  if (src.w <= 0 || src.h <= 0) return false;
  int flip = (t0.x > t1.x ? SDL_FLIP_HORIZONTAL : 0) | (t0.y > t3.y ? SDL_FLIP_VERTICAL : 0);
  Submit();
  counts_.rectangles++;
  if (dst.w <= 0 || dst.h <= 0) return true;
  if (!flip && src.w == dst.w && src.h == dst.h && BlendDirect(picture, src, dst, c)) return true;
  bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  SDL_Texture* texture = plain ? nullptr : TintedTextureFor(picture, c, 0, 0);
  if (texture)
    c = {255, 255, 255, 255};
  else if (!(texture = TextureFor(*picture)))
    return true;
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  if (flip)
    SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
  else
    SDL_RenderCopy(renderer_, texture, &src, &dst);
  return true;
}

void SdlRenderer::DrawTriangles(const std::vector<Vertex>& vertices, const Image* picture) {
  if (!renderer_ || vertices.size() < 3) return;
  // A picture's texture is made when SDL is to draw it: a block blended past SDL needs none,
  // and a big picture's texture costs a frame's share of time to make.
  if (picture && picture->Empty()) picture = nullptr;
  SDL_Texture* tex = nullptr;
  std::vector<SDL_Vertex>& out = converted_;
  out.resize(vertices.size() / 3 * 3);
  for (size_t i = 0; i < out.size(); ++i) {
    const Vertex& v = vertices[i];
    // Our screen counts y up from the bottom; SDL's pixels count it down from the top.
    out[i].position = {v.position.x, static_cast<float>(height_) - v.position.y};
    out[i].color = ToSdl(v.color);
    out[i].tex_coord = {v.uv.x, v.uv.y};
  }
  if (!picture)
    for (size_t i = 0; i < out.size(); i += 3) FlattenNearlyEqualColours(&out[i]);
  for (size_t i = 0; i < out.size(); i += 3) {
    const SDL_Vertex* t = &out[i];
    if (i + 6 <= out.size() && DrawAsRectangle(t, picture)) {
      i += 3;
      continue;
    }
    if (OffView(t)) {
      counts_.dropped++;
      continue;
    }
    if (picture && !tex && !(tex = TextureFor(*picture))) return;
    AddTriangle(t, tex);
  }
}

void SdlRenderer::DrawText(std::string_view utf8, Vec2 position, float pixelSize, Color color,
                           Vec2 anchor) {
  if (!renderer_) return;
  auto img = Font::Rasterize(utf8, static_cast<int>(std::lround(pixelSize)));
  if (!img) return;
  float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
  // Whole-pixel corners let DrawAsRectangle copy the text at its own size without resampling.
  // Centred at x 100, a picture 33 wide starts at 83.5, rounded to 84.
  Vec2 min{std::round(position.x - anchor.x * w), std::round(position.y - anchor.y * h)};
  Vec2 max{min.x + w, min.y + h};
  std::vector<Vertex> quad = {{min, color, {0, 1}}, {{max.x, min.y}, color, {1, 1}},
                              {max, color, {1, 0}}, {min, color, {0, 1}},
                              {max, color, {1, 0}}, {{min.x, max.y}, color, {0, 0}}};
  DrawTriangles(quad, img.get());
}

// True would mean the box has been drawn. Here it is always declined, so callers go on to their
// SDL calls.
bool SdlRenderer::BlendDirect(const Image*, const SDL_Rect&, const SDL_Rect&, SDL_Color) {
  return false;
}

void SdlRenderer::Flush() {
  if (!renderer_) return;
  Submit();
  SDL_RenderFlush(renderer_);
}

bool SdlRenderer::ReadPixels(Image& out) {
  if (!renderer_) return false;
  Flush();
  Image img(width_, height_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(),
                           width_ * 4) != 0)
    return false;
  out = std::move(img);
  return true;
}

}  // namespace ink
