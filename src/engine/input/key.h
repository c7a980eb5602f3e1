#pragma once
// Keyboard keys the game and its tools read, with their names in pointer scripts ("F12", "Q").

#include <string>
#include <string_view>

namespace ink {

enum class Key {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Count
};

/// "A".."Z", "0".."9", "F1".."F12", "Space", "Return", "Escape", "Backspace", "Tab", "Left",
/// "Right", "Up", "Down"; Key::None for any other text.
Key KeyFromName(std::string_view name);
std::string KeyName(Key key);
/// The key of an SDL keycode; Key::None for keys the game does not read.
Key KeyFromSdl(int sdlKeycode);

}  // namespace ink
