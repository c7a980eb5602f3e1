/*
 * Draws come from one generator with a fixed starting seed, so runs making the same calls repeat
 * until Seed is given another value; FreshSeed leaves that generator untouched.
 */
#include "engine/core/random.h"

#include <random>

namespace ink {
namespace {
std::mt19937& Engine() {
  static std::mt19937 engine(12345u);
  return engine;
}
}  // namespace

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // This distribution includes both ends, hence the - 1, which cannot underflow after the check
  // above.
  std::uniform_int_distribution<int> d(min, maxExclusive - 1);
  return d(Engine());
}

float Random::Range(float min, float maxInclusive) {
  if (maxInclusive <= min) return min;
  // Draw on a 24-bit lattice that includes both ends.
  uint32_t r = Engine()() >> 8;
  return min + (maxInclusive - min) * (static_cast<float>(r) / static_cast<float>(0xFFFFFF));
}

float Random::Value() {
  return Range(0.0f, 1.0f);
}

void Random::Seed(uint32_t seed) {
  Engine().seed(seed);
}

uint32_t Random::FreshSeed() {
  static std::random_device device;
  return device();
}

}  // namespace ink
