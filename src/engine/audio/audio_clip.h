#pragma once
// A sound clip in the mixer's format (mono signed 16-bit samples at AudioClip::kRate), and the
// reading of WAV files into it.

#include <cstdint>
#include <string>
#include <vector>

namespace ink {

struct AudioClip {
  static constexpr int kRate = 22050;
  std::string name;
  std::vector<int16_t> samples;
};

/// Reads a WAV file of any layout SDL understands and converts it to the mixer's format. False
/// with `error` set (SDL's reason) when the file cannot be read, is not a WAV, or holds no sound.
bool LoadWavClip(const std::string& path, AudioClip& clip, std::string& error);

}  // namespace ink
