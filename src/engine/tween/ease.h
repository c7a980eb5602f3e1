#pragma once
// Easing curves of tweens: map the share of a tween's time that has passed (0..1) to the share
// of the way its value has gone.

#include <string>
#include <vector>

namespace ink {

enum class Ease { Linear = 0, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

/// The eased share for `t` in 0..1 (t outside is clamped first). OutBack overshoots past 1.
float ApplyEase(Ease ease, float t);
/// The names data files use, in enumeration order.
const std::vector<std::string>& EaseNames();

}  // namespace ink
