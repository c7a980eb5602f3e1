#pragma once
// The one drawing interface of the platform. Everything the game shows is triangles (shapes,
// pictures, lines) and text, in screen pixels (origin bottom-left, y up; see screen.h). It is
// drawn through an SdlRenderer (on an SDL renderer someone else made, such as a window's
// accelerated one), through its SoftwareRenderer (SDL2's software renderer into a picture, the
// same on every machine), or not at all through HeadlessRenderer.

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace ink {

struct Vertex {
  Vec2 position;  // screen pixels
  Color color;
  Vec2 uv;  // picture coordinates, (0,0) top-left; unused without a picture
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// Fills the whole view with one colour (start of a frame).
  virtual void Clear(Color color) = 0;
  /// Draws a triangle list (three vertices each), blended over what is there; textured by
  /// `picture` when given, its texels multiplied by the vertex colours.
  virtual void DrawTriangles(const std::vector<Vertex>& vertices, const Image* picture) = 0;
  /// Draws one line of text of `pixelSize` with its `anchor` point (0..1 of its box, from the
  /// bottom-left) at `position`.
  virtual void DrawText(std::string_view utf8, Vec2 position, float pixelSize, Color color,
                        Vec2 anchor) = 0;
  /// Copies what has been drawn, finishing any drawing still batched first; false when this
  /// renderer keeps no pixels.
  virtual bool ReadPixels(Image& out) = 0;
};

class HeadlessRenderer : public Renderer {
 public:
  HeadlessRenderer(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear(Color) override {}
  void DrawTriangles(const std::vector<Vertex>&, const Image*) override {}
  void DrawText(std::string_view, Vec2, float, Color, Vec2) override {}
  bool ReadPixels(Image&) override { return false; }

 private:
  int width_;
  int height_;
};

}  // namespace ink
