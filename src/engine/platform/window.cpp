#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/render/software_renderer.h"

namespace ink {

Window::~Window() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const std::string& title, int viewWidth, int viewHeight, std::string& error,
                  bool accelerated) {
  // SDL would otherwise back the software renderer's window surface with an OpenGL texture,
  // loading a GL driver (on a machine without a GPU, Mesa with LLVM: slow to start, heavy) only
  // to copy a picture; the plain window framebuffer shows the same pixels.
  if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // SDL falls back to its off-screen driver when it finds no display; unless someone asked for
  // that driver by name, a window there would show nothing to anybody.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    error = "no display (SDL found only its " + driver + " video driver)";
    return false;
  }
  viewWidth_ = viewWidth;
  viewHeight_ = viewHeight;
  // Fit the portrait view into the usable part of the display, never enlarging it.
  double scale = 1.0;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min({1.0, 0.95 * usable.w / viewWidth, 0.95 * usable.h / viewHeight});
  int w = std::max(1, static_cast<int>(viewWidth * scale));
  int h = std::max(1, static_cast<int>(viewHeight * scale));
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return error = std::string("cannot open a window: ") + SDL_GetError(), false;
  if (accelerated && OpenAccelerated()) return true;
  if (accelerated)
    Log::Warning(std::string("[App] no accelerated renderer (") + SDL_GetError() +
                 "); the window draws in software");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_)
    return error = std::string("cannot draw into the window: ") + SDL_GetError(), false;
  SDL_RenderSetLogicalSize(renderer_, viewWidth, viewHeight);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               viewWidth, viewHeight);
  if (!texture_) return error = std::string("cannot make the view: ") + SDL_GetError(), false;
  return true;
}

bool Window::OpenAccelerated() {
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_) {
    SDL_RenderSetLogicalSize(renderer_, viewWidth_, viewHeight_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                 viewWidth_, viewHeight_);
  }
  if (texture_ && SDL_SetRenderTarget(renderer_, texture_) == 0) return accelerated_ = true;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  texture_ = nullptr;
  renderer_ = nullptr;
  return false;
}

void Window::PresentView() {
  if (!accelerated_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  SDL_SetRenderTarget(renderer_, texture_);
}

void Window::Present(SoftwareRenderer& frame) {
  if (!renderer_ || !frame.Valid()) return;
  frame.Flush();
  SDL_Surface* s = frame.Surface();
  SDL_UpdateTexture(texture_, nullptr, s->pixels, s->pitch);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

bool Window::ReadShown(Image& out) const {
  if (!renderer_) return false;
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, nullptr);
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  // Read the whole output, not the letterboxed logical view.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  Image img(w, h);
  bool ok =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) == 0;
  SDL_RenderSetLogicalSize(renderer_, viewWidth_, viewHeight_);
  SDL_SetRenderTarget(renderer_, target);
  if (ok) out = std::move(img);
  return ok;
}

void Window::Size(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

}  // namespace ink
