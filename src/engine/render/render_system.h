#pragma once
// Draws the world each frame (the drawing step of the frame, see world.h): every camera with a
// target texture into that texture, then the screen through the main camera, then the overlays
// (the UI canvas draws there), then any screen capture asked for. Drawing reads the scene and
// changes no game state.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace ink {

class Camera;

class RenderSystem : public System {
 public:
  /// Draws into `renderer` (not owned; a HeadlessRenderer draws nothing).
  explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}

  void Render() override;
  Renderer& GetRenderer() const { return renderer_; }

  /// Draws the world's drawables through `camera` into `renderer` (also used for captures).
  static void DrawWorld(Renderer& renderer, const Camera& camera);

  /// Something drawn over the world each frame, in screen pixels; returns an id.
  int AddOverlay(std::function<void(Renderer&)> draw);
  void RemoveOverlay(int id);

  /// When set, frames are drawn only when a screen capture is pending (headless runs).
  bool drawOnlyForCaptures = false;
  /// Called after each frame is drawn (the window shows it there).
  std::function<void()> onFrameDrawn;
  /// Frames drawn so far.
  long long FramesDrawn() const { return framesDrawn_; }
  /// Paths of the captures written so far (for the app's report).
  const std::vector<std::string>& WrittenCaptures() const { return written_; }

 private:
  void RenderTargets(const std::vector<Camera*>& cameras);
  static Camera* ScreenCamera(const std::vector<Camera*>& cameras);
  void WriteCaptures();

  Renderer& renderer_;
  std::vector<std::pair<int, std::function<void(Renderer&)>>> overlays_;
  int nextOverlay_ = 1;
  long long framesDrawn_ = 0;
  std::vector<std::string> written_;
};

}  // namespace ink
