#pragma once
// The game's view in pixels. Screen coordinates have their origin at the bottom-left corner,
// x to the right and y up; (width, height) is the top-right corner. The window scales this view
// to fit the display, so the game always sees the same pixel size.

namespace ink {

struct Screen {
  static constexpr int kDefaultWidth = 720;
  static constexpr int kDefaultHeight = 1280;
  /// Set by the app when it opens its view; read by cameras, input and the UI.
  static inline int width = kDefaultWidth;
  static inline int height = kDefaultHeight;
};

}  // namespace ink
