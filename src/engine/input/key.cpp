#include "engine/input/key.h"

#include <SDL.h>

namespace ink {
namespace {
const char* const kSpecial[] = {"Space", "Return", "Escape", "Backspace", "Tab",
                                "Left",  "Right",  "Up",     "Down"};
constexpr int kFirstSpecial = static_cast<int>(Key::Space);
}  // namespace

std::string KeyName(Key key) {
  int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return std::string(1, char('A' + (k - int(Key::A))));
  if (key >= Key::Num0 && key <= Key::Num9) return std::string(1, char('0' + (k - int(Key::Num0))));
  if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(k - int(Key::F1) + 1);
  if (key >= Key::Space && key < Key::Count) return kSpecial[k - kFirstSpecial];
  return "None";
}

Key KeyFromName(std::string_view name) {
  for (int k = int(Key::A); k < int(Key::Count); ++k)
    if (KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
  return Key::None;
}

Key KeyFromSdl(int code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(int(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(int(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(int(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::None;
  }
}

}  // namespace ink
