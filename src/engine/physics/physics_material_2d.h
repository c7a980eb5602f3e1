#pragma once
// A surface for 2D colliders: how much it grips and how much it bounces.

#include "engine/core/asset.h"

namespace ink {

/// Friction and bounciness of the colliders that use it. Where two colliders touch, friction
/// mixes as the square root of the product and bounciness as the larger of the two. Changing the
/// numbers after a collider was built takes effect when that collider is next rebuilt.
class PhysicsMaterial2D : public Asset {
  INK_OBJECT(PhysicsMaterial2D, Asset)
 public:
  float friction = 0.4f;
  float bounciness = 0.0f;

  /// Reads "friction" and "bounciness"; a negative value is a DataError.
  void Serialize(Fields& f) override;
};

}  // namespace ink
