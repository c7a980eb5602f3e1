/*
 * Translates between keys, their names and SDL keycodes, mostly by offsets into Key, so the
 * letters, digits, function keys and named keys must each stay contiguous in the enum. Names come
 * from one table built on first use, and KeyFromName searches that same table through KeyName, so
 * both directions agree.
 */
#include "engine/input/key.h"

#include <SDL.h>

#include <cstdio>
#include <vector>

namespace ink {
namespace {
// Indexed by key minus Key::Space, so order and length must match the enum from Space up to Count;
// a key added there needs an entry here.
const char* const kSpecial[] = {"Space", "Return", "Escape", "Backspace", "Tab",
                                "Left",  "Right",  "Up",     "Down"};
constexpr int kFirstSpecial = static_cast<int>(Key::Space);
}  // namespace

namespace {
// Every key's name, made once: "A".."Z", "0".."9", "F1".."F12", then the named keys.
const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n(static_cast<size_t>(Key::Count), "None");
    for (int i = 0; i < 26; ++i) n[int(Key::A) + i] = std::string(1, char('A' + i));
    for (int i = 0; i < 10; ++i) n[int(Key::Num0) + i] = std::string(1, char('0' + i));
    for (int i = 0; i < 12; ++i) {
      // Room for the longest name, "F12", and its terminator.
      char buf[4];
      std::snprintf(buf, sizeof buf, "F%d", i + 1);
      n[int(Key::F1) + i] = buf;
    }
    for (int i = kFirstSpecial; i < int(Key::Count); ++i) n[i] = kSpecial[i - kFirstSpecial];
    return n;
  }();
  return names;
}
}  // namespace

std::string KeyName(Key key) {
  size_t i = static_cast<size_t>(key);
  // Key::Count and values outside the enum fall past the table.
  return i < Names().size() ? Names()[i] : "None";
}

Key KeyFromName(std::string_view name) {
  for (int k = int(Key::A); k < int(Key::Count); ++k)
    if (KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
  return Key::None;
}

Key KeyFromSdl(int code) {
  // SDL gives letters consecutive codes, so SDLK_c, 2 past SDLK_a, becomes Key::A + 2, which is
  // Key::C.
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
