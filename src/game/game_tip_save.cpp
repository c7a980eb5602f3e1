/*
 * Logs on the press of Q and makes Save callable by name from data.
 */
#include "game/game_tip_save.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace ink {

void GameTipSave::OnFrame() {
  if (Input::GetKeyDown(Key::Q)) Log::Info("Save");
}

INK_TYPE(GameTipSave, Component) {
  b.Method("Save", &GameTipSave::Save);
}

}  // namespace ink
