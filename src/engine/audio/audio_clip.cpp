/*
 * Reads a WAV file into memory, has SDL decode it and converts the result to the mixer's mono
 * 16-bit format. LoadWavClip owns SDL's decoded buffer and frees it whether or not
 * ConvertToMixerFormat succeeds; both report failure through error and a false return.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <climits>
#include <cstring>

#include "engine/core/user_files.h"

namespace ink {
namespace {

// Converts SDL's decoded buffer to mono S16 at kRate; the buffer stays owned by the caller.
bool ConvertToMixerFormat(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length,
                          AudioClip& clip, std::string& error) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1,
                        AudioClip::kRate) < 0) {
    error = std::string("unsupported sample layout: ") + SDL_GetError();
    return false;
  }
  // SDL converts in place and the data may grow on the way, so the buffer is len_mult times the
  // input: 8-bit samples, for one, need twice the bytes as 16-bit.
  std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  if (length > 0) std::memcpy(work.data(), data, length);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  // When the layout already matches, no conversion runs and count is derived from this preset
  // length: 1000 bytes give 500 samples.
  cvt.len_cvt = cvt.len;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    error = std::string("cannot convert the samples: ") + SDL_GetError();
    return false;
  }
  const size_t count = static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t);
  clip.samples.resize(count);
  if (count > 0) std::memcpy(clip.samples.data(), work.data(), count * sizeof(int16_t));
  return true;
}

}  // namespace

bool LoadWavClip(const std::string& path, AudioClip& clip, std::string& error) {
  // Read by our own reader, so a FIFO or a folder at the path is refused instead of waited on.
  std::string bytes, why;
  if (ReadUserFile(path, bytes, why) != FileRead::kRead) {
    error = "cannot open: " + why;
    return false;
  }
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "the file is too large for a sound";
    return false;
  }
  // SDL reads from bytes without copying, so bytes must stay alive and unchanged until the WAV is
  // loaded.
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!file) {
    error = std::string("cannot open: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec spec;
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close file itself, on failure too.
  if (!SDL_LoadWAV_RW(file, 1, &spec, &data, &length)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return false;
  }
  const bool converted = ConvertToMixerFormat(spec, data, length, clip, error);
  SDL_FreeWAV(data);
  if (converted && clip.samples.empty()) {
    error = "the WAV file holds no samples";
    return false;
  }
  return converted;
}

}  // namespace ink
