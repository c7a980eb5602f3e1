#pragma once
// Developer capture: F12 writes a screenshot of the next frame, named after the level being
// played, into the folder of the level pictures ("Assets/GameAssets/Game/Levels/Level N.png",
// relative to the working directory). Placed in development scenes; no code calls it.

#include <string>

#include "engine/core/component.h"

namespace ink {

class TakeScreenshot : public Component {
  INK_OBJECT(TakeScreenshot, Component)
 public:
  /// Where the capture of level `number` goes.
  static std::string PathFor(int number);
  void OnFrame() override;
};

}  // namespace ink
