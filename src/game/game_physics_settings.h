#pragma once
// The game's physics settings, set from the main scene when it is created: gravity and the
// pairs of layers that never collide (nor overlap).
//
// In data: {"type": "GamePhysicsSettings", "gravity": [0, -9.81],
//           "ignore": [{"layers": [9, 6]}, {"layers": [13, 7]}]}

#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace ink {

class GamePhysicsSettings : public Component {
  INK_OBJECT(GamePhysicsSettings, Component)
 public:
  Vec2 gravity{0, -9.81f};
  std::vector<std::pair<int, int>> ignore;

  void Serialize(Fields& f) override;
  /// Applies the settings to the world's physics (a warning when the world has none).
  void OnCreated() override;
};

}  // namespace ink
