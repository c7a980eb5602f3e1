#pragma once
// The state of the level being played.

namespace ink {

enum class GameStateType : int { Draw = 0, Run = 1, Loose = 2, Win = 3 };

/// "Draw", "Run", "Loose" or "Win".
const char* GameStateTypeName(GameStateType state);

}  // namespace ink
