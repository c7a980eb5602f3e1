#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top down.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ink {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  /// A picture of the given size, every pixel transparent black.
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
  bool Empty() const { return width <= 0 || height <= 0; }
  /// The 4 bytes of pixel (x, y), y counted from the top row. The caller keeps x, y in range.
  std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  const std::uint8_t* Pixel(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * width + x) * 4];
  }
  /// Identifies these pixels to texture caches; bumped whenever the pixels are replaced.
  std::uint64_t version = NextVersion();
  static std::uint64_t NextVersion();
};

}  // namespace ink
