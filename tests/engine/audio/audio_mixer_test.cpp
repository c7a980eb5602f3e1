// The mixer: voices sum into one clamped stream, end with their clip, and the oldest gives way
// when every voice is busy.

#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace ink {
namespace {

// Starts clips with known sample values on a local AudioMixer and compares the mixed buffer and
// the voice counters with sums worked out by hand. Every test declares its clips before the mixer,
// because Start takes their address and they have to stay in place while voices read them.
AudioClip Constant(int16_t value, size_t length) {
  AudioClip clip;
  clip.samples.assign(length, value);
  return clip;
}

std::vector<int16_t> Mixed(AudioMixer& mixer, int frames) {
  // The filler 1234 makes a frame that Mix left unwritten show up, instead of passing as silence.
  std::vector<int16_t> out(static_cast<size_t>(frames), 1234);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixerTest, AVoicePlaysItsClipOnceThenFallsSilent) {
  AudioClip clip;
  clip.samples = {100, -200, 300};
  AudioMixer mixer;
  mixer.Start(&clip);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  EXPECT_EQ(Mixed(mixer, 5), (std::vector<int16_t>{100, -200, 300, 0, 0}));
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(Mixed(mixer, 2), (std::vector<int16_t>{0, 0}));
}

TEST(AudioMixerTest, VoicesSumAndTheSumIsClampedToSixteenBits) {
  AudioClip loud = Constant(30000, 2);
  AudioClip low = Constant(-30000, 4);
  AudioClip small = Constant(5, 4);
  AudioMixer mixer;
  mixer.Start(&loud);
  mixer.Start(&loud);
  mixer.Start(&small);
  // 30000 + 30000 + 5 is 60005, clamped to 32767; after two frames the loud clips end and 5
  // remains.
  EXPECT_EQ(Mixed(mixer, 4), (std::vector<int16_t>{32767, 32767, 5, 5}));
  mixer.Start(&low);
  mixer.Start(&low);
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{-32768}));
}

TEST(AudioMixerTest, WithEveryVoiceBusyTheOldestIsReplaced) {
  std::vector<AudioClip> clips;
  for (int i = 1; i <= AudioMixer::kVoices; ++i)
    clips.push_back(Constant(static_cast<int16_t>(i), 10));
  AudioClip late = Constant(100, 10);
  AudioMixer mixer;
  // Pointers are taken after the vector has stopped growing, since growth would move the clips.
  for (const AudioClip& c : clips) mixer.Start(&c);
  const int all = AudioMixer::kVoices * (AudioMixer::kVoices + 1) / 2;
  EXPECT_EQ(Mixed(mixer, 1)[0], all);
  mixer.Start(&late);  // takes the voice of the first clip (value 1)
  EXPECT_EQ(mixer.ActiveVoices(), AudioMixer::kVoices);
  // Each Mix uses one frame of ten, so no voice has ended by itself.
  EXPECT_EQ(Mixed(mixer, 1)[0], all - 1 + 100);
  EXPECT_EQ(mixer.VoicesStarted(), AudioMixer::kVoices + 1);
}

TEST(AudioMixerTest, AnEmptyOrMissingClipStartsNoVoice) {
  AudioClip empty;
  AudioMixer mixer;
  mixer.Start(&empty);
  mixer.Start(nullptr);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_EQ(mixer.VoicesStarted(), 0);
}

}  // namespace
}  // namespace ink
