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
}

SoftwareRenderer::~SoftwareRenderer() {
  ReleaseTextures();
  if (software_) SDL_DestroyRenderer(software_);
  if (surface_) SDL_FreeSurface(surface_);
  std::free(pixels_);
}

}  // namespace ink
