/*
 * Reads a surface's two numbers, then rejects unusable ones.
 */
#include "engine/physics/physics_material_2d.h"

namespace ink {

INK_TYPE(PhysicsMaterial2D, Asset) {}

void PhysicsMaterial2D::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("friction", friction);
  f.Field("bounciness", bounciness);
  // The negated comparison refuses NaN as well as negative numbers.
  if (!(friction >= 0)) throw DataError(f.Where("friction") + ": expected a number of 0 or more");
  if (!(bounciness >= 0))
    throw DataError(f.Where("bounciness") + ": expected a number of 0 or more");
}

}  // namespace ink
