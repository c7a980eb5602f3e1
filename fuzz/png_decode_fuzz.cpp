// Decodes the input as a PNG through the codec's public function only. Bad bytes must give
// false with a reason; a decoded picture must hold exactly its pixels. A crash, a leak or an
// exception is a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ink::fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  ink::Image image;
  std::string error;
  if (ink::DecodePng(bytes, image, error)) {
    size_t expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}
