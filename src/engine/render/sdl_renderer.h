#pragma once
// Drawing through an SDL renderer (software or accelerated) that someone else made. Triangles
// are not handed over one call each: runs of triangles that share a picture and a blend mode go
// to SDL in one SDL_RenderGeometry call; two triangles that make an axis-aligned rectangle of
// one colour become a rectangle fill or a picture copy, which SDL's software renderer does many
// times faster than triangles; triangles that are fully transparent or off the view are dropped.
// Opaque flat colour is drawn without blending, which SDL's software renderer fills fastest;
// see-through rectangles and upright picture copies are blended past SDL by an owner that holds
// the target's pixels (BlendDirect).
// Painting order is kept exactly: only neighbours in drawing order are merged.

#include <cstdint>
#include <map>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_Rect;

namespace ink {

class SdlRenderer : public Renderer {
 public:
  /// Draws into `target` (not owned; null: nothing is drawn), a view of width x height pixels.
  SdlRenderer(SDL_Renderer* target, int width, int height);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool Valid() const { return renderer_ != nullptr; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear(Color color) override;
  void DrawTriangles(const std::vector<Vertex>& vertices, const Image* picture) override;
  void DrawText(std::string_view utf8, Vec2 position, float pixelSize, Color color,
                Vec2 anchor) override;
  bool ReadPixels(Image& out) override;
  /// Hands what is batched to SDL and lets SDL finish its queue: before reading or showing its
  /// pixels, and before an owner writes pixels past it, so that they land on top.
  void Flush();

  /// What reached SDL since the last ResetCounts (tests and benchmarks).
  struct Counts {
    long long geometryCalls = 0;  // SDL_RenderGeometry calls
    long long triangles = 0;      // triangles in those calls
    long long rectangles = 0;     // rectangle fills and picture copies
    long long dropped = 0;        // triangles neither drawn nor merged into a rectangle
  };
  const Counts& GetCounts() const { return counts_; }
  void ResetCounts() { counts_ = {}; }

 protected:
  /// For owners that make their SDL renderer after this base.
  void SetTarget(SDL_Renderer* target);
  /// Destroys the cached textures (owners call it before destroying their SDL renderer).
  void ReleaseTextures();
  /// Blends an upright block into the target past SDL: the part `src` of `picture` (null: a
  /// block of flat colour) at `dst`, the same size, its texels multiplied by `color`. Owners
  /// that hold the target's pixels override it; false (the default) leaves it to SDL.
  virtual bool BlendDirect(const Image* picture, const SDL_Rect& src, const SDL_Rect& dst,
                           SDL_Color color);

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t version = 0;
  };
  SDL_Texture* TextureFor(const Image& picture);
  /// `picture` (null: a w x h block of white) with its texels multiplied by `color`, cached:
  /// SDL's software copies blend an unmodulated picture many times faster than a tinted one.
  SDL_Texture* TintedTextureFor(const Image* picture, SDL_Color color, int w, int h);
  /// Sends the pending run of triangles.
  void Submit();
  void AddTriangle(const SDL_Vertex* v, SDL_Texture* texture);
  bool DrawAsRectangle(const SDL_Vertex* v, const Image* picture);
  bool OffView(const SDL_Vertex* v) const;

  SDL_Renderer* renderer_;
  int width_;
  int height_;
  std::map<const Image*, CachedTexture> textures_;
  struct TintKey {
    const Image* picture;
    std::uint64_t version;
    std::uint32_t color;
    int w, h;
    auto operator<=>(const TintKey&) const = default;
  };
  std::map<TintKey, SDL_Texture*> tinted_;
  SDL_Texture* whitePixel_ = nullptr;  // see-through flat colour is drawn through it
  std::vector<SDL_Vertex> converted_;  // reused between calls
  std::vector<SDL_Vertex> run_;
  SDL_Texture* runTexture_ = nullptr;
  int runBlend_ = 0;  // SDL_BlendMode
  Counts counts_;
};

}  // namespace ink
