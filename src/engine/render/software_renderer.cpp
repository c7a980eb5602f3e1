#include "engine/render/software_renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace ink {

SoftwareRenderer::SoftwareRenderer(int width, int height) : SdlRenderer(nullptr, width, height) {
  // Zeroed pages from calloc cost nothing until drawn on; SDL's own surface would clear all its
  // pixels at once (a headless run that captures nothing never draws at all).
  if (width > 0 && height > 0)
    pixels_ = std::calloc(static_cast<size_t>(width) * static_cast<size_t>(height), 4);
  // ARGB is the layout SDL's software fills and blends have their fast paths for.
  if (pixels_)
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, width, height, 32, width * 4,
                                                  SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(std::string("[Render] cannot make a drawing surface: ") + SDL_GetError());
    return;
  }
  software_ = SDL_CreateSoftwareRenderer(surface_);
  if (!software_) {
    Log::Error(std::string("[Render] cannot make the software renderer: ") + SDL_GetError());
    return;
  }
  SetTarget(software_);
  blender_ = std::make_unique<PixelBlender>(pixels_, width, height, width * 4);
}

bool SoftwareRenderer::BlendDirect(const Image* picture, const SDL_Rect& src, const SDL_Rect& dst,
                                   SDL_Color color) {
  if (!blender_ || !blender_->Valid()) return false;
  Flush();  // what SDL still holds lies beneath
  const std::uint8_t rgba[4] = {color.r, color.g, color.b, color.a};
  if (picture)
    blender_->Blend(*picture, src.x, src.y, src.w, src.h, dst.x, dst.y, rgba);
  else
    blender_->FillRect(dst.x, dst.y, dst.w, dst.h, rgba);
  return true;
}

SoftwareRenderer::~SoftwareRenderer() {
  ReleaseTextures();
  if (software_) SDL_DestroyRenderer(software_);
  if (surface_) SDL_FreeSurface(surface_);
  std::free(pixels_);
}

}  // namespace ink
