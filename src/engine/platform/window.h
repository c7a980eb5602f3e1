#pragma once
// The game window: shows the game's view scaled to fit the display while keeping its shape.
// The window's renderer has the view's logical size, so SDL reports mouse positions in view
// pixels. Software: the window shows the pixels a SoftwareRenderer drew. Accelerated: the game
// draws through the window's own accelerated renderer into a view-sized texture (Accelerated()),
// which PresentView() shows.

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
  /// `accelerated` asks for SDL's accelerated renderer; when SDL has none that works, the window
  /// falls back to software (logged) and Accelerated() is null.
  bool Open(const std::string& title, int viewWidth, int viewHeight, std::string& error,
            bool accelerated = false);
  bool IsOpen() const { return window_ != nullptr; }
  /// Shows the frame the renderer holds, finishing what it still batches.
  void Present(SoftwareRenderer& frame);
  /// The accelerated renderer, drawing into the view texture; null for a software window.
  SDL_Renderer* Accelerated() const { return accelerated_ ? renderer_ : nullptr; }
  /// Shows what was drawn into the view texture (accelerated windows).
  void PresentView();
  /// What the window shows now, at the window's own pixel size; false when it cannot be read.
  bool ReadShown(Image& out) const;
  /// The window's size in screen points.
  void Size(int& w, int& h) const;

 private:
  bool OpenAccelerated();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  bool videoStarted_ = false;
  bool accelerated_ = false;
};

}  // namespace ink
