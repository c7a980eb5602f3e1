#pragma once
// Helpers of the audio tests: WAV files written byte by byte, and a world with an AudioSystem
// reading clips from a scratch folder.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "support/world_fixture.h"

namespace ink::test {

inline void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

/// A PCM WAV file: `data` holds the raw little-endian sample bytes.
inline std::string WavBytes(int channels, int rate, int bits, const std::string& data) {
  std::string out = "RIFF";
  PutU32(out, static_cast<uint32_t>(36 + data.size()));
  out += "WAVEfmt ";
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<uint16_t>(channels));
  PutU32(out, static_cast<uint32_t>(rate));
  PutU32(out, static_cast<uint32_t>(rate * channels * bits / 8));
  PutU16(out, static_cast<uint16_t>(channels * bits / 8));
  PutU16(out, static_cast<uint16_t>(bits));
  out += "data";
  PutU32(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

inline std::string Mono16(const std::vector<int16_t>& samples) {
  std::string data;
  for (int16_t s : samples) PutU16(data, static_cast<uint16_t>(s));
  return WavBytes(1, AudioClip::kRate, 16, data);
}

class AudioTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    soundDir = tempDir / "sounds";
    std::filesystem::create_directories(soundDir);
    audio = std::make_unique<AudioSystem>(*world, soundDir.string());
  }
  void TearDown() override {
    audio.reset();
    WorldTest::TearDown();
  }
  /// Writes <soundDir>/<name>.wav and returns its path.
  std::string WriteClip(const std::string& name, const std::string& bytes) {
    const std::string path = (soundDir / (name + ".wav")).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path soundDir;
  std::unique_ptr<AudioSystem> audio;
};

}  // namespace ink::test
