#pragma once
// Mixes a few voices of clips into one mono stream. It allocates nothing while mixing, so the
// audio callback may run it; the owner guards it with the device's lock while a device is open.
//
// Kept by hand rather than SDL2_mixer on purpose: the game plays short mono one-shots and
// nothing else, and this mixer runs the same with or without a device, so tests and headless
// runs hear exactly what a window would (SDL2_mixer owns the device and its thread, cannot mix
// without one, and would not let the device open in the background while the game starts).

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace ink {

class AudioMixer {
 public:
  static constexpr int kVoices = 8;

  /// Starts a voice on `clip` (not owned; it must outlive the voice). With every voice busy the
  /// oldest one is replaced.
  void Start(const AudioClip* clip);
  /// Writes `frames` samples: the sum of the voices, clamped; finished voices become free.
  void Mix(int16_t* out, int frames);
  /// Silences every voice.
  void StopAll();
  int ActiveVoices() const;
  /// Voices started since creation.
  long long VoicesStarted() const { return started_; }

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    size_t position = 0;
    long long order = 0;  // start number; the smallest busy one is the oldest
  };
  Voice& FreeOrOldestVoice();

  std::array<Voice, kVoices> voices_{};
  long long started_ = 0;
};

}  // namespace ink
