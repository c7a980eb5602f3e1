#pragma once
// Internal to the 2D and 3D physics worlds: the one error line of a collider that gets no shape.

#include <string>

#include "engine/core/component.h"

namespace ink {

/// Logs, in one line naming the collider's type and object, that `collider` was refused for
/// `why` and stays without a shape until that is fixed.
void LogRefusedShape(const Component& collider, const std::string& why);

}  // namespace ink
