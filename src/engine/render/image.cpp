/*
 * Draws image versions from one atomic counter, so concurrent calls get different numbers.
 */
#include "engine/render/image.h"

#include <atomic>

namespace ink {

std::uint64_t Image::NextVersion() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace ink
