#pragma once
// Triangles for the vector shapes that sprites and lines are drawn with.

#include <vector>

#include "engine/core/math.h"

namespace ink {

/// A disc as a triangle fan of `segments` slices, appended as triangles.
void AppendEllipse(std::vector<Vec2>& out, Vec2 centre, Vec2 radii, int segments);
/// An axis-aligned box from `min` to `max` with rounded corners (radius clamped to fit).
void AppendRoundedBox(std::vector<Vec2>& out, Vec2 min, Vec2 max, float radius, int cornerSegments);
/// Triangulates a simple polygon (either winding) by ear clipping; false when the outline has
/// fewer than three points or cannot be cut into ears (it crosses itself).
bool AppendPolygon(std::vector<Vec2>& out, const std::vector<Vec2>& outline);

}  // namespace ink
