#pragma once
// Drawing with SDL2's software renderer into a picture in memory. It needs no display: the
// window copies its pixels to the screen, a headless run can still capture them, and both get
// the same pixels on every machine. See-through rectangles and picture copies are blended into
// the pixels directly (pixel_blender.h), many times faster than SDL's software copies.

#include <memory>

#include "engine/render/pixel_blender.h"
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

 protected:
  /// Blends straight into the pixels (see pixel_blender.h).
  bool BlendDirect(const Image* picture, const SDL_Rect& src, const SDL_Rect& dst,
                   SDL_Color color) override;

 private:
  std::unique_ptr<PixelBlender> blender_;
  void* pixels_ = nullptr;  // the surface's pixels, ours
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* software_ = nullptr;
};

}  // namespace ink
