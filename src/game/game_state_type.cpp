/*
 * Turns a state into its name; a value outside the four enumerators, such as a cast integer, gives
 * "Draw".
 */
#include "game/game_state_type.h"

namespace ink {

const char* GameStateTypeName(GameStateType state) {
  switch (state) {
    case GameStateType::Draw:
      return "Draw";
    case GameStateType::Run:
      return "Run";
    case GameStateType::Loose:
      return "Loose";
    case GameStateType::Win:
      return "Win";
  }
  return "Draw";
}

}  // namespace ink
