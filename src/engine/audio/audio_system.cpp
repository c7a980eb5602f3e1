#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>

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

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card alsa-lib prints a screen of its own error lines on stderr while SDL
// probes it; SDL then fails and we say so in one warning. SDL loads the same library, so
// silencing its handler here (once, before the first probe) silences those lines.
void QuietAlsa() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
}

// Whether ALSA's default device (or the one AUDIODEV names, as SDL would) can be opened.
bool AlsaCanPlay() {
  const char* named = std::getenv("AUDIODEV");
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, named && *named ? named : "default", SND_PCM_STREAM_PLAYBACK,
                   SND_PCM_NONBLOCK) < 0)
    return false;
  snd_pcm_close(pcm);
  return true;
}

// SDL's drivers that can play when ALSA cannot: not ALSA, not sndio (which on Linux plays
// through ALSA unless its own server runs, and then prints ALSA's failure on stderr and leaks
// it), not the file and silent ones (which play only when named).
std::string DriversOtherThanAlsa() {
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    std::string name = SDL_GetAudioDriver(i);
    if (name == "alsa" || name == "sndio" || name == "disk" || name == "dummy") continue;
    list += (list.empty() ? "" : ",") + name;
  }
  return list;
}

}  // namespace

// SDL gives up on ALSA only after stopping its device-watching thread, which sleeps in 100 ms
// slices: on a machine with no sound device and no sound server, every start-up carried that
// wait, and a window closed soon after opening waited for it at exit. So when nobody chose a
// driver and ALSA cannot open its device anyway, SDL tries only its other drivers; it is given
// them by name (not through the hint, which the main thread may be reading meanwhile).
bool AudioSystem::StartDriver() {
  const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  driverByName_ = !(chosen && *chosen) && !AlsaCanPlay();
  if (!driverByName_) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  std::string others = DriversOtherThanAlsa();
  if (others.empty()) return SDL_SetError("no audio driver but ALSA, which cannot play"), false;
  return SDL_AudioInit(others.c_str()) == 0;
}

void AudioSystem::StopDriver() {
  if (driverByName_)
    SDL_AudioQuit();
  else
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint32_t AudioSystem::OpenPaused(std::string& warning) {
  QuietAlsa();
  if (!StartDriver()) {
    warning = std::string("[Audio] no audio output (") + SDL_GetError() +
              "); the game runs without sound";
    return 0;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &AudioSystem::Callback;
  want.userdata = &mixer_;
  // No allowed changes: SDL converts from this format to whatever the hardware wants. A new
  // device starts paused, so its callback does not touch the mixer before it is started.
  uint32_t device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    warning = std::string("[Audio] cannot open an audio device (") + SDL_GetError() +
              "); the game runs without sound";
    StopDriver();
  }
  return device;
}

bool AudioSystem::OpenDevice() {
  AdoptOpened(true);
  if (device_) return true;
  std::string warning;
  device_ = OpenPaused(warning);
  if (!device_) {
    Log::Warning(warning);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioSystem::OpenDeviceInBackground() {
  if (device_ || opener_.joinable()) return;
  opened_.store(false, std::memory_order_relaxed);
  openWarning_.clear();
  opener_ = std::thread([this] {
    openedDevice_ = OpenPaused(openWarning_);
    SDL_TLSCleanup();  // SDL keeps this thread's error text, which would outlive the thread
    opened_.store(true, std::memory_order_release);
  });
}

void AudioSystem::AdoptOpened(bool wait) {
  if (!opener_.joinable()) return;
  if (!wait && !opened_.load(std::memory_order_acquire)) return;
  opener_.join();
  device_ = openedDevice_;
  openedDevice_ = 0;
  if (!device_) {
    Log::Warning(openWarning_);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

void AudioSystem::BeginFrame() {
  AdoptOpened(false);
}

void AudioSystem::CloseDevice() {
  AdoptOpened(true);
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the callback to return
  device_ = 0;
  mixer_.StopAll();
  StopDriver();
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
