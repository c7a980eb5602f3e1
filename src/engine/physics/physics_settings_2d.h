#pragma once
// The project's physics settings as data: gravity and the layer pairs that never collide.

#include <utility>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"

namespace ink {

/// Read from data/assets; a PhysicsWorld made while one is loaded takes it on, or Apply it.
class Physics2DSettings : public Asset {
  INK_OBJECT(Physics2DSettings, Asset)
 public:
  Vec2 gravity{0, -9.81f};
  /// Pairs of layers (0 to 31) that neither collide nor overlap.
  std::vector<std::pair<int, int>> ignoredLayerPairs;

  /// Reads "gravity" ([x, y]) and "ignoreCollisions" ([{"layerA": 7, "layerB": 8}, ...]).
  void Serialize(Fields& f) override;
};

}  // namespace ink
