#pragma once
// Wires the platform for one run of the game: the view (a window, or headless), drawing, input
// (SDL events and/or a pointer script) and screenshots, and runs the frame loop. Only the app
// uses it; everything below takes the pieces as interfaces.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/gpu_probe.h"

namespace ink {

class InputSystem;
class PointerScript;
class RenderSystem;
class Renderer;
class SdlInput;
class SdlRenderer;
class SoftwareRenderer;
class Window;

struct RunSettings {
  bool headless = false;  // no window; also chosen when no display can be opened
  long long frames = -1;  // -1: until the window closes
  float frameTime = 1.0f / 60.0f;
  std::string screenshotPath;      // write this frame as a PNG when set
  long long screenshotFrame = -1;  // 1-based frame to capture; -1: the last (or frame 60)
  std::string pointerScript;       // a pointer script file fed as input (see pointer_script.h)
  std::string title = "inkguard";
  /// What a window draws with (see gpu_probe.h); headless runs and screenshots draw in software.
  DrawingChoice drawing = DrawingChoice::Auto;
};

class AppRunner {
 public:
  explicit AppRunner(World& world);
  ~AppRunner();
  AppRunner(const AppRunner&) = delete;
  AppRunner& operator=(const AppRunner&) = delete;

  /// Opens the view and input; false with `error` when a needed piece cannot start (a pointer
  /// script that cannot be read throws DataError). Falls back to headless without a display.
  bool Start(const RunSettings& settings, std::string& error);
  /// Runs frames until the count is reached or the window is closed; returns the frames run.
  long long Run();
  /// Called after every frame, before the next one starts (outside any frame).
  void SetBetweenFrames(std::function<void()> hook) { betweenFrames_ = std::move(hook); }
  bool Headless() const { return headless_; }
  /// Whether the window draws through SDL's accelerated renderer.
  bool DrawsOnGpu() const { return gpu_ != nullptr; }
  RenderSystem& Rendering() { return *render_; }
  InputSystem& Inputs() { return *input_; }

 private:
  void Present();
  void WaitForNextFrame(unsigned long long frameStartMs) const;

  World& world_;
  RunSettings settings_;
  bool headless_ = false;
  bool sdlStarted_ = false;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SoftwareRenderer> software_;
  std::unique_ptr<SdlRenderer> gpu_;  // the one in use when software_ is not
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<SdlInput> sdlInput_;
  std::unique_ptr<PointerScript> script_;
  std::function<void()> betweenFrames_;
};

}  // namespace ink
