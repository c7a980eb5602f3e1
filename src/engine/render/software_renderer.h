#pragma once
// Drawing with SDL2's software renderer into a picture in memory. It needs no display: the
// window copies its pixels to the screen, a headless run can still capture them.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/renderer.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace ink {

class SoftwareRenderer : public Renderer {
 public:
  /// A view of width x height pixels. Valid() is false when SDL could not make one.
  SoftwareRenderer(int width, int height);
  ~SoftwareRenderer() override;
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  bool Valid() const { return renderer_ != nullptr; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear(Color color) override;
  void DrawTriangles(const std::vector<Vertex>& vertices, const Image* picture) override;
  void DrawText(std::string_view utf8, Vec2 position, float pixelSize, Color color,
                Vec2 anchor) override;
  bool ReadPixels(Image& out) const override;
  /// Finishes the queued drawing; then Surface() holds the frame.
  void Flush() const;
  /// The pixels drawn so far (RGBA32), for the window to show.
  SDL_Surface* Surface() const { return surface_; }

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  SDL_Texture* TextureFor(const Image& picture);

  int width_;
  int height_;
  void* pixels_ = nullptr;  // the surface's pixels, ours
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::map<const Image*, CachedTexture> textures_;
  std::vector<SDL_Vertex> scratch_;  // reused between calls
};

}  // namespace ink
