/*
 * Hashes text byte by byte in unsigned arithmetic, where overflow wraps by definition.
 */
#include "engine/core/string_hash.h"

namespace ink {

int32_t StableStringHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

}  // namespace ink
