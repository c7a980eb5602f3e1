/*
 * Clamps the time share and evaluates one polynomial per curve, each running from 0 at t = 0 to 1
 * at t = 1.
 */
#include "engine/tween/ease.h"

#include <algorithm>

namespace ink {

float ApplyEase(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The halves meet at t = 0.5, where both formulas give 0.5.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

// A name's position must equal its Ease value, because TweenAnimation casts between the two.
const std::vector<std::string>& EaseNames() {
  static const std::vector<std::string> names = {"Linear",    "InQuad",   "OutQuad",
                                                 "InOutQuad", "OutCubic", "OutBack"};
  return names;
}

}  // namespace ink
