#pragma once
// The engine's shared random source (one process-wide generator), seedable so that a run is
// reproducible.

#include <cstdint>

namespace ink {

class Random {
 public:
  /// An integer r with min <= r < max; min when max <= min.
  static int Range(int min, int maxExclusive);
  /// A float from min to max, both included.
  static float Range(float min, float maxInclusive);
  /// A float from 0 to 1, both included.
  static float Value();
  static void Seed(uint32_t seed);
  /// A fresh seed drawn from the machine's entropy (for generators that must not repeat).
  static uint32_t FreshSeed();
};

}  // namespace ink
