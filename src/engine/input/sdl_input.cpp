/*
 * Drains SDL's event queue into the frame's InputEvents, bringing mouse and touch positions into
 * the same bottom-left pixel space. Handle keeps two things between polls: which finger is acting
 * as the pointer, and whether quitting was requested.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/render/screen.h"

namespace ink {
namespace {

Vec2 FromWindow(int x, int y) {
  // SDL counts y down from the top, so with a height of 720, y = 20 becomes 700.
  return {static_cast<float>(x), static_cast<float>(Screen::height - y)};
}

Vec2 FromTouch(float nx, float ny) {
  // SDL reports touches as fractions of the window from 0 to 1, with 0 at the top.
  return {nx * Screen::width, (1 - ny) * Screen::height};
}

}  // namespace

void SdlInput::Poll(double, InputEvents& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(&e, out);
  // Repeats the request on later polls too, since quit_ is not cleared.
  if (quit_) out.quit = true;
}

void SdlInput::Handle(const void* event, InputEvents& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      out.quit = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      out.pointer.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up,
                             FromWindow(e.button.x, e.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.pointer.push_back({PointerEvent::Move, FromWindow(e.motion.x, e.motion.y)});
      break;
    case SDL_FINGERDOWN:
      if (finger_ >= 0) break;  // only the first touch is the pointer
      finger_ = e.tfinger.fingerId;
      out.pointer.push_back({PointerEvent::Down, FromTouch(e.tfinger.x, e.tfinger.y)});
      break;
    case SDL_FINGERMOTION:
      if (e.tfinger.fingerId != finger_) break;
      out.pointer.push_back({PointerEvent::Move, FromTouch(e.tfinger.x, e.tfinger.y)});
      break;
    case SDL_FINGERUP:
      if (e.tfinger.fingerId != finger_) break;
      // Frees the pointer for the next finger that goes down; one already resting on the screen
      // stays ignored until it is lifted and put down again.
      finger_ = -1;
      out.pointer.push_back({PointerEvent::Up, FromTouch(e.tfinger.x, e.tfinger.y)});
      break;
    case SDL_KEYDOWN:
      // Auto-repeat is dropped here. Keys the game does not read arrive as Key::None, which
      // InputState::Next skips.
      if (!e.key.repeat) out.keysDown.push_back(KeyFromSdl(e.key.keysym.sym));
      break;
    case SDL_KEYUP:
      out.keysUp.push_back(KeyFromSdl(e.key.keysym.sym));
      break;
    default:
      break;
  }
}

}  // namespace ink
