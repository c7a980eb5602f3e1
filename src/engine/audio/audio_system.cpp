#include "engine/audio/audio_system.h"

#include <SDL.h>

#include <filesystem>

#include "engine/core/log.h"

namespace ink {
namespace {

// Clip names come from data; they name a file inside the folder and nothing outside it.
bool IsPlainClipName(const std::string& name) {
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

// Holds the device's lock while it lives (no lock is needed without a device).
class DeviceLock {
 public:
  explicit DeviceLock(uint32_t device) : device_(device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  uint32_t device_;
};

}  // namespace

AudioSystem::AudioSystem(World& world, std::string folder)
    : world_(world), folder_(std::move(folder)) {
  world_.AddSystem(this);
}

AudioSystem::~AudioSystem() {
  CloseDevice();
  world_.RemoveSystem(this);
}

bool AudioSystem::OpenDevice() {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("[Audio] no audio output (") + SDL_GetError() +
                 "); the game runs without sound");
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &AudioSystem::Callback;
  want.userdata = &mixer_;
  // No allowed changes: SDL converts from this format to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    Log::Warning(std::string("[Audio] cannot open an audio device (") + SDL_GetError() +
                 "); the game runs without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioSystem::CloseDevice() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the callback to return
  device_ = 0;
  mixer_.StopAll();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Callback(void* self, uint8_t* stream, int length) {
  auto* mixer = static_cast<AudioMixer*>(self);
  mixer->Mix(reinterpret_cast<int16_t*>(stream), length / static_cast<int>(sizeof(int16_t)));
}

const AudioClip* AudioSystem::Clip(const std::string& name) {
  auto found = clips_.find(name);
  if (found != clips_.end()) return found->second.get();
  std::unique_ptr<AudioClip>& slot = clips_[name];
  if (!IsPlainClipName(name)) {
    Log::Warning("[Audio] clip name \"" + name + "\" is not a plain file name; it plays nothing");
    return nullptr;
  }
  const std::string path = folder_ + "/" + name + ".wav";
  if (!std::filesystem::exists(path)) {
    Log::Warning("[Audio] no sound for clip \"" + name + "\" (" + path + " is missing)");
    return nullptr;
  }
  auto clip = std::make_unique<AudioClip>();
  clip->name = name;
  std::string error;
  if (!LoadWavClip(path, *clip, error)) {
    Log::Error("[Audio] " + path + ": " + error);
    return nullptr;
  }
  slot = std::move(clip);
  return slot.get();
}

void AudioSystem::Play(const std::string& clip) {
  if (clip.empty()) return;
  const AudioClip* loaded = Clip(clip);
  plays_.push_back({clip, world_.GetTime().frameCount, loaded != nullptr});
  if (!loaded) return;
  DeviceLock lock(device_);
  mixer_.Start(loaded);
}

long long AudioSystem::VoicesStarted() const {
  DeviceLock lock(device_);
  return mixer_.VoicesStarted();
}

int AudioSystem::ActiveVoices() const {
  DeviceLock lock(device_);
  return mixer_.ActiveVoices();
}

void AudioSystem::MixWithoutDevice(int16_t* out, int frames) {
  if (device_) return;
  mixer_.Mix(out, frames);
}

}  // namespace ink
