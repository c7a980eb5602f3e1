#pragma once
// An off-screen picture a camera draws into instead of the screen (captures of one camera).

#include "engine/render/image.h"

namespace ink {

struct RenderTexture {
  RenderTexture(int w, int h) : width(w), height(h) {}
  int width;
  int height;
  /// What the camera drew in its last rendered frame; empty until then.
  Image image;
  /// Frames rendered into it so far.
  int renderedFrames = 0;
};

}  // namespace ink
