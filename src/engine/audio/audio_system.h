#pragma once
// The game's sound output: plays clips from a folder of WAV files (<folder>/<clip>.wav) through
// an SDL audio device, mixing a few voices. Every play request is recorded with its frame so
// headless runs and tests can see what would have sounded. Without a device (headless, no audio
// hardware) clips still load and plays are still recorded; nothing sounds.
//
// Threads: the device's callback touches only the mixer, and the main thread reaches the mixer
// only under the device's lock. A device opened in the background is opened paused on a worker
// thread that touches nothing else; the main thread adopts it (and starts it) at the start of
// the first frame after it is ready, and joins the worker before closing.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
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
  /// Opens the device on a worker thread, so that the game's start does not wait for the
  /// sound driver; the device starts playing from the first frame after it opened. A failure
  /// is logged (one warning) at that frame. Main thread only.
  void OpenDeviceInBackground();
  /// Whether a background open is still under way (not yet adopted by a frame).
  bool DeviceOpening() const { return opener_.joinable(); }
  /// Closes the device (waiting for a background open first). Main thread only.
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

  void BeginFrame() override;

 private:
  /// Starts SDL's audio and opens the default device, paused; 0 with `warning` set on failure.
  uint32_t OpenPaused(std::string& warning);
  /// Starts and stops SDL's audio driver (false: SDL's error says why).
  bool StartDriver();
  void StopDriver();
  /// Takes the device of a finished background open (waiting for it when `wait`).
  void AdoptOpened(bool wait);
  const AudioClip* Clip(const std::string& name);
  static void Callback(void* self, uint8_t* stream, int length);

  World& world_;
  std::string folder_;
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;  // null: reported, plays nothing
  std::vector<SoundPlay> plays_;
  AudioMixer mixer_;
  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 while closed
  std::thread opener_;   // a background open under way
  std::atomic<bool> opened_{false};
  uint32_t openedDevice_ = 0;  // written by the worker before opened_, read after
  std::string openWarning_;
  bool driverByName_ = false;  // SDL's audio started by driver names, not as a subsystem
};

}  // namespace ink
