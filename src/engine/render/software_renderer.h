#pragma once
// Drawing with SDL2's software renderer into a picture in memory. It needs no display: the
// window copies its pixels to the screen, a headless run can still capture them, and both get
// the same pixels on every machine.

#include "engine/render/sdl_renderer.h"

struct SDL_Surface;

namespace ink {

class SoftwareRenderer : public SdlRenderer {
 public:
  /// A view of width x height pixels. Valid() is false when SDL could not make one.
  SoftwareRenderer(int width, int height);
  ~SoftwareRenderer() override;

  /// The pixels drawn so far (ARGB8888), for the window to show; call Flush() first.
  SDL_Surface* Surface() const { return surface_; }

 private:
  void* pixels_ = nullptr;  // the surface's pixels, ours
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* software_ = nullptr;
};

}  // namespace ink
