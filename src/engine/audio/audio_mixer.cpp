/*
 * Sums clips into a mono stream: Start claims a voice, Mix moves each busy voice on by one sample
 * per output sample, and a null clip pointer marks a voice as free.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>

namespace ink {

AudioMixer::Voice& AudioMixer::FreeOrOldestVoice() {
  Voice* oldest = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.clip) return v;
    if (v.order < oldest->order) oldest = &v;
  }
  return *oldest;
}

void AudioMixer::Start(const AudioClip* clip) {
  // Mix reads a sample before it checks the end, so an empty clip must not get a voice.
  if (!clip || clip->samples.empty()) return;
  Voice& v = FreeOrOldestVoice();
  v.clip = clip;
  v.position = 0;
  v.order = ++started_;
}

void AudioMixer::Mix(int16_t* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    int sum = 0;
    for (Voice& v : voices_) {
      if (!v.clip) continue;
      sum += v.clip->samples[v.position];
      if (++v.position >= v.clip->samples.size()) v.clip = nullptr;
    }
    // Clamped only after summing: 30000 + 10000 gives 32767 instead of wrapping negative.
    out[i] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
  }
}

void AudioMixer::StopAll() {
  for (Voice& v : voices_) v.clip = nullptr;
}

int AudioMixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.clip != nullptr; }));
}

}  // namespace ink
