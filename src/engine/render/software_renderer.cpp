#include "engine/render/software_renderer.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/font.h"

namespace ink {
namespace {

constexpr size_t kMaxTextures = 512;

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) : width_(width), height_(height) {
  // Zeroed pages from calloc cost nothing until drawn on; SDL's own surface would clear all its
  // pixels at once (a headless run that captures nothing never draws at all).
  if (width > 0 && height > 0)
    pixels_ = std::calloc(static_cast<size_t>(width) * static_cast<size_t>(height), 4);
  if (pixels_)
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, width, height, 32, width * 4,
                                                  SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    Log::Error(std::string("[Render] cannot make a drawing surface: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("[Render] cannot make the software renderer: ") + SDL_GetError());
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SoftwareRenderer::~SoftwareRenderer() {
  for (auto& [img, t] : textures_) SDL_DestroyTexture(t.texture);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  std::free(pixels_);
}

void SoftwareRenderer::Clear(Color color) {
  if (!renderer_) return;
  SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SoftwareRenderer::TextureFor(const Image& picture) {
  auto it = textures_.find(&picture);
  if (it != textures_.end() && it->second.version == picture.version) return it->second.texture;
  if (it != textures_.end()) {
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }
  if (textures_.size() >= kMaxTextures) {
    for (auto& [img, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       picture.width, picture.height);
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex, nullptr, picture.rgba.data(), picture.width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  textures_[&picture] = {tex, picture.version};
  return tex;
}

void SoftwareRenderer::DrawTriangles(const std::vector<Vertex>& vertices, const Image* picture) {
  if (!renderer_ || vertices.size() < 3) return;
  SDL_Texture* tex = nullptr;
  if (picture && !picture->Empty()) {
    tex = TextureFor(*picture);
    if (!tex) return;
  }
  std::vector<SDL_Vertex>& out = scratch_;
  out.clear();
  bool opaque = tex == nullptr;
  for (const Vertex& v : vertices) {
    SDL_Vertex s;
    // Our screen counts y up from the bottom; SDL's pixels count it down from the top.
    s.position = {v.position.x, static_cast<float>(height_) - v.position.y};
    s.color = ToSdl(v.color);
    s.tex_coord = {v.uv.x, v.uv.y};
    opaque = opaque && s.color.a == 255;
    out.push_back(s);
  }
  int count = static_cast<int>(out.size() / 3 * 3);
  // Opaque flat colour needs no blending, and SDL fills it much faster without.
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, tex, out.data(), count, nullptr, 0);
  if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SoftwareRenderer::DrawText(std::string_view utf8, Vec2 position, float pixelSize, Color color,
                                Vec2 anchor) {
  if (!renderer_) return;
  auto img = Font::Rasterize(utf8, static_cast<int>(std::lround(pixelSize)));
  if (!img) return;
  float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
  Vec2 min{std::round(position.x - anchor.x * w), std::round(position.y - anchor.y * h)};
  Vec2 max{min.x + w, min.y + h};
  std::vector<Vertex> quad = {{min, color, {0, 1}}, {{max.x, min.y}, color, {1, 1}},
                              {max, color, {1, 0}}, {min, color, {0, 1}},
                              {max, color, {1, 0}}, {{min.x, max.y}, color, {0, 0}}};
  DrawTriangles(quad, img.get());
}

void SoftwareRenderer::Flush() const {
  if (renderer_) SDL_RenderFlush(renderer_);
}

bool SoftwareRenderer::ReadPixels(Image& out) const {
  if (!renderer_) return false;
  Flush();
  out = Image(width_, height_);
  SDL_LockSurface(surface_);
  for (int y = 0; y < height_; ++y)
    SDL_memcpy(out.Pixel(0, y), static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch,
               static_cast<size_t>(width_) * 4);
  SDL_UnlockSurface(surface_);
  return true;
}

}  // namespace ink
