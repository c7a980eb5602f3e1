#include "game/take_screenshot.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/screen_capture.h"
#include "game/game_content.h"
#include "game/level.h"

namespace ink {

std::string TakeScreenshot::PathFor(int number) {
  return "Assets/GameAssets/Game/Levels/Level " + std::to_string(number) + ".png";
}

void TakeScreenshot::OnFrame() {
  if (!Input::GetKeyDown(Key::F12)) return;
  Log::Info("Screenshot taken");
  // Before the first level is built there is nothing to name the file after.
  if (Level* level = GameContent::Instance()->CurrentLevel())
    ScreenCapture::CaptureScreenshot(PathFor(level->number));
}

INK_TYPE(TakeScreenshot, Component) {}

}  // namespace ink
