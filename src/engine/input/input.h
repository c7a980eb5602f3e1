#pragma once
// The input of the current frame, readable by components: the primary pointer (the left mouse
// button or the first touch) and the keyboard. The input system fills it at the start of each
// frame; it stays the same for the whole frame.

#include <array>

#include "engine/core/math.h"
#include "engine/input/input_events.h"
#include "engine/input/key.h"

namespace ink {

struct InputState {
  bool pointerPressed = false;   // went down in this frame
  bool pointerHeld = false;      // down at the end of this frame's input
  bool pointerReleased = false;  // went up in this frame
  Vec2 pointerPosition;          // screen pixels, origin bottom-left
  std::array<bool, static_cast<size_t>(Key::Count)> keyHeld{};
  std::array<bool, static_cast<size_t>(Key::Count)> keyDown{};  // went down in this frame
  std::array<bool, static_cast<size_t>(Key::Count)> keyUp{};

  /// The state of the next frame: this one's held keys and pointer, changed by `events`.
  InputState Next(const InputEvents& events) const;
};

class Input {
 public:
  static bool PointerPressed() { return state_.pointerPressed; }
  static bool PointerHeld() { return state_.pointerHeld; }
  static bool PointerReleased() { return state_.pointerReleased; }
  /// Where the pointer is (or was last), in screen pixels; z is 0.
  static Vec3 PointerPosition() { return Vec3(state_.pointerPosition); }
  /// Whether the key went down in this frame (once per press, not while held).
  static bool GetKeyDown(Key k) { return state_.keyDown[static_cast<size_t>(k)]; }
  static bool GetKey(Key k) { return state_.keyHeld[static_cast<size_t>(k)]; }
  static bool GetKeyUp(Key k) { return state_.keyUp[static_cast<size_t>(k)]; }

  static const InputState& State() { return state_; }
  /// Set by the input system at the start of a frame (and by tests).
  static void SetState(const InputState& s) { state_ = s; }
  /// Nothing pressed, the pointer at the origin.
  static void Reset() { state_ = {}; }

 private:
  static inline InputState state_{};
};

}  // namespace ink
