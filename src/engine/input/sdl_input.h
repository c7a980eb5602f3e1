#pragma once
// Input from SDL's event queue: the left mouse button, the first finger on a touch screen, the
// keyboard and the window's close request. Mouse events that SDL makes up from touches are
// skipped, so a touch counts once.

#include <cstdint>

#include "engine/input/input_events.h"

namespace ink {

class SdlInput : public InputSource {
 public:
  /// Drains SDL's queue. Window coordinates are taken as the game view's pixels (the window
  /// sets a logical size, so SDL reports them in view pixels); y is turned to count up.
  void Poll(double time, InputEvents& out) override;
  /// Turns one SDL event (an SDL_Event) into input; public for tests.
  void Handle(const void* sdlEvent, InputEvents& out);
  /// Whether the window's close button or the system asked to quit.
  bool QuitRequested() const { return quit_; }

 private:
  std::int64_t finger_ = -1;  // the touch that acts as the pointer, -1 for none
  bool quit_ = false;
};

}  // namespace ink
