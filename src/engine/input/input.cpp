/*
 * Folds one frame's events into a fresh state: held keys and the pointer carry over, while the
 * pressed and released flags start false and so last a single frame.
 */
#include "engine/input/input.h"

namespace ink {

InputState InputState::Next(const InputEvents& events) const {
  InputState n;
  n.pointerHeld = pointerHeld;
  n.pointerPosition = pointerPosition;
  n.keyHeld = keyHeld;
  for (const PointerEvent& e : events.pointer) {
    n.pointerPosition = e.position;
    if (e.kind == PointerEvent::Down && !n.pointerHeld) {
      n.pointerPressed = true;
      n.pointerHeld = true;
    } else if (e.kind == PointerEvent::Up && n.pointerHeld) {
      n.pointerReleased = true;
      n.pointerHeld = false;
    }
  }
  for (Key k : events.keysDown) {
    size_t i = static_cast<size_t>(k);
    if (k == Key::None || i >= n.keyHeld.size() || n.keyHeld[i]) continue;
    n.keyDown[i] = true;
    n.keyHeld[i] = true;
  }
  // Ups run after downs, so a key not held before that is in both lists gets keyDown and keyUp and
  // ends not held.
  for (Key k : events.keysUp) {
    size_t i = static_cast<size_t>(k);
    if (k == Key::None || i >= n.keyHeld.size() || !n.keyHeld[i]) continue;
    n.keyUp[i] = true;
    n.keyHeld[i] = false;
  }
  return n;
}

}  // namespace ink
