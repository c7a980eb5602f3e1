#pragma once
// The budget of decoded pictures: the pixels of every sprite picture decoded from a PNG file
// (width x height x 4 bytes) count against one total for the whole process, so that many large
// pictures (each may be 4096 x 4096) cannot take the machine's memory. What a picture takes is
// given back when its pixels go (the sprite goes, or its picture is read anew). Pictures made in
// memory and the coverage pictures of shapes are not counted.

#include <cstddef>

namespace ink {

class PictureBudget {
 public:
  /// The limit unless a test sets another.
  static constexpr std::size_t kDefaultLimit = std::size_t{256} << 20;

  /// Takes `bytes` from the budget; false, taking nothing, when the total would pass the limit.
  /// Any thread.
  static bool Take(std::size_t bytes);
  /// Gives back `bytes` that Take took. Any thread.
  static void Give(std::size_t bytes);
  /// The bytes taken now.
  static std::size_t Used();
  static std::size_t Limit();
  /// Tests: a lower limit, so that a test needs no gigabytes; gives the one it replaces, which
  /// the test sets back. Pictures already decoded keep what they took.
  static std::size_t SetLimit(std::size_t bytes);
};

}  // namespace ink
