#pragma once
// The game window: shows the software renderer's pixels, scaled to fit the display while
// keeping the view's shape. The window's renderer has the view's logical size, so SDL reports
// mouse positions in view pixels.

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace ink {

class SoftwareRenderer;
struct Image;

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Starts SDL's video and opens a window for a view of viewWidth x viewHeight pixels; false
  /// with `error` set when there is no display or SDL fails.
  bool Open(const std::string& title, int viewWidth, int viewHeight, std::string& error);
  bool IsOpen() const { return window_ != nullptr; }
  /// Shows the frame the renderer holds.
  void Present(const SoftwareRenderer& frame);
  /// What the window shows now, at the window's own pixel size; false when it cannot be read.
  bool ReadShown(Image& out) const;
  /// The window's size in screen points.
  void Size(int& w, int& h) const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  bool videoStarted_ = false;
};

}  // namespace ink
