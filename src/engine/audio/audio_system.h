#pragma once
// The game's sound output: plays clips from a folder of WAV files (<folder>/<clip>.wav) through
// an SDL audio device, mixing a few voices. Every play request is recorded with its frame so
// headless runs and tests can see what would have sounded. Without a device (headless, no audio
// hardware) clips still load and plays are still recorded; nothing sounds.
//
// Threads: the device's callback touches only the mixer, and the main thread reaches the mixer
// only under the device's lock.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"

namespace ink {

/// One play request: the clip, the frame it came in, and whether it reached the mixer.
struct SoundPlay {
  std::string clip;
  long long frame = 0;
  bool played = false;
};

class AudioSystem : public System {
 public:
  /// Joins `world` as a system; clips are read from `folder`.
  explicit AudioSystem(World& world, std::string folder = "data/sounds");
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Opens SDL's default output device; on failure logs one warning and returns false, and the
  /// game goes on silent.
  bool OpenDevice();
  void CloseDevice();
  bool DeviceOpen() const { return device_ != 0; }

  /// Plays <folder>/<clip>.wav, loaded on first use. A missing or bad file is reported once per
  /// clip and plays nothing. An empty name is no sound at all and is not recorded.
  void Play(const std::string& clip);
  const std::vector<SoundPlay>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

  /// The mixer's counters, read under the device's lock.
  long long VoicesStarted() const;
  int ActiveVoices() const;
  /// Mixes the next samples by hand; only while no device is open (it would race the callback).
  void MixWithoutDevice(int16_t* out, int frames);

  const std::string& Folder() const { return folder_; }

 private:
  const AudioClip* Clip(const std::string& name);
  static void Callback(void* self, uint8_t* stream, int length);

  World& world_;
  std::string folder_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;  // null: reported, plays nothing
  std::vector<SoundPlay> plays_;
  AudioMixer mixer_;
  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while closed
};

}  // namespace ink
