#pragma once
// What input sources report for one frame: pointer changes in the order they happened, key
// changes, and whether the player asked to quit.

#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace ink {

struct PointerEvent {
  enum Kind { Down, Up, Move };
  Kind kind = Move;
  Vec2 position;  // screen pixels (see engine/render/screen.h)
};

struct InputEvents {
  std::vector<PointerEvent> pointer;
  std::vector<Key> keysDown;
  std::vector<Key> keysUp;
  bool quit = false;
};

/// A producer of input, polled once at the start of each frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Appends what happened since the last poll; `time` is the frame's unscaled clock.
  virtual void Poll(double time, InputEvents& out) = 0;
};

}  // namespace ink
