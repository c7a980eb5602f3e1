#pragma once
// The three end-of-level events whose calls are wired in data.

#include "engine/core/bound_event.h"

namespace ink {

struct GameContentCallbacks {
  /// Raised in the frame of the win, before the victory animation starts.
  BoundEvent OnWinGame;
  /// Raised 800 ms after a loss, when the game screen is still showing.
  BoundEvent OnOpenLoosePopup;
  /// Raised 800 ms after a win, when the game screen is still showing.
  BoundEvent OnOpenWinPopup;
};

}  // namespace ink
