// The audio system: clips load from the sound folder and reach the mixer, every request is
// recorded, and missing or bad clips are reported once without anything sounding.

#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "engine/audio/audio_test_support.h"

namespace ink {
namespace {

class AudioSystemTest : public test::AudioTest {};

TEST_F(AudioSystemTest, APlayIsRecordedWithItsFrameAndItsSamplesReachTheMixer) {
  WriteClip("meow", test::Mono16({1000, -2000, 3000}));
  Frames(3);
  audio->Play("meow");
  ASSERT_EQ(audio->Plays().size(), 1u);
  EXPECT_EQ(audio->Plays()[0].clip, "meow");
  EXPECT_EQ(audio->Plays()[0].frame, world->GetTime().frameCount);
  EXPECT_EQ(audio->Plays()[0].frame, 3);
  EXPECT_TRUE(audio->Plays()[0].played);
  EXPECT_EQ(audio->ActiveVoices(), 1);

  std::vector<int16_t> out(4, 7);
  audio->MixWithoutDevice(out.data(), 4);
  EXPECT_EQ(out, (std::vector<int16_t>{1000, -2000, 3000, 0}));
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AudioSystemTest, AClipOfAnotherLayoutIsConvertedToMonoAtTheMixerRate) {
  std::string stereo8;  // 8-bit unsigned, two channels, twice the mixer's rate: 0.1 s
  for (int i = 0; i < AudioClip::kRate * 2 / 10; ++i) stereo8 += "\xC0\xC0";
  WriteClip("beep", test::WavBytes(2, AudioClip::kRate * 2, 8, stereo8));
  audio->Play("beep");
  ASSERT_TRUE(audio->Plays().at(0).played);
  std::vector<int16_t> out(AudioClip::kRate / 10 + 200, 0);
  audio->MixWithoutDevice(out.data(), static_cast<int>(out.size()));
  // Half the frames of the file, and a positive level (0xC0 is above the 8-bit midpoint).
  int sounding = 0;
  for (int16_t s : out) sounding += s > 8000 ? 1 : 0;
  EXPECT_NEAR(sounding, AudioClip::kRate / 10, 40);
  EXPECT_EQ(audio->ActiveVoices(), 0);
}

TEST_F(AudioSystemTest, AMissingClipWarnsOnceNamingItAndPlaysNothing) {
  audio->Play("purr");
  audio->Play("purr");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"purr\""));
  EXPECT_TRUE(log.Contains("purr.wav"));
  ASSERT_EQ(audio->Plays().size(), 2u);
  EXPECT_FALSE(audio->Plays()[0].played);
  EXPECT_EQ(audio->VoicesStarted(), 0);
}

TEST_F(AudioSystemTest, ANameReachingOutsideTheSoundFolderPlaysNothing) {
  std::ofstream(tempDir / "secret.wav", std::ios::binary) << test::Mono16({1, 2, 3});
  audio->Play("../secret");
  EXPECT_EQ(audio->VoicesStarted(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"../secret\""));
}

TEST_F(AudioSystemTest, AnEmptyClipNameIsNoSoundAndNoRecord) {
  audio->Play("");
  EXPECT_TRUE(audio->Plays().empty());
  EXPECT_EQ(log.Lines().size(), 0u);
}

struct BadWav {
  const char* what;
  std::string bytes;
};

void PrintTo(const BadWav& c, std::ostream* os) {
  *os << c.what << " (" << c.bytes.size() << " bytes)";
}

class BadWavTest : public test::AudioTest, public ::testing::WithParamInterface<BadWav> {};

TEST_P(BadWavTest, IsOneErrorNamingTheFileAndPlaysNothing) {
  const std::string path = WriteClip("broken", GetParam().bytes);
  audio->Play("broken");
  audio->Play("broken");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines()[0].text.find(path), std::string::npos) << log.Lines()[0].text;
  EXPECT_EQ(audio->VoicesStarted(), 0);
  EXPECT_FALSE(audio->Plays().at(0).played);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadWavTest,
    ::testing::Values(BadWav{"Text", "this is not a sound\n"},
                      BadWav{"TruncatedHeader", test::Mono16({1, 2, 3}).substr(0, 20)},
                      BadWav{"NoSamples", test::Mono16({})}, BadWav{"Empty", ""},
                      BadWav{"ZeroChannels", test::WavBytes(0, 22050, 16, "\1\0\2\0")}),
    [](const auto& info) { return std::string(info.param.what); });

// Every clip the game's data names (skins' death sounds, the character's obstacle hit, the
// scene's sound player calls) has a file that loads.
TEST_F(AudioSystemTest, EveryClipNamedInTheGameDataLoads) {
  AudioSystem game(*world, std::string(INKGUARD_DATA_DIR) + "/sounds");
  const std::regex named(
      "\"(?:DeathSound|onHitObstacle)\": \"([^\"]+)\"|\"method\": \"Play\",\\s*\"arg\": "
      "\"([^\"]+)\"");
  std::vector<std::string> names;
  for (const char* file :
       {"/assets/skins.json", "/templates/character.json", "/scenes/Main.json"}) {
    std::ifstream in(std::string(INKGUARD_DATA_DIR) + file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (std::sregex_iterator it(s.begin(), s.end(), named), end; it != end; ++it)
      names.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  EXPECT_THAT(names, ::testing::IsSupersetOf({"meow", "thud", "win"}));
  for (const std::string& name : names) game.Play(name);
  for (const SoundPlay& p : game.Plays()) EXPECT_TRUE(p.played) << p.clip;
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// The device tests choose SDL's driver themselves and put the environment back afterwards.
class AudioDeviceTest : public test::AudioTest {
 protected:
  void SetUp() override {
    if (const char* was = SDL_getenv("SDL_AUDIODRIVER")) saved_ = was, hadDriver_ = true;
    test::AudioTest::SetUp();
  }
  void TearDown() override {
    test::AudioTest::TearDown();
    if (hadDriver_)
      SDL_setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

  /// What `run` printed on stderr (the sound libraries print there, past our log).
  std::string StderrOf(const std::function<void()>& run) {
    std::string captured = testing::TempDir() + "inkguard-audio-stderr.txt";
    std::fflush(stderr);
    int saved = ::dup(2);
    int file = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    EXPECT_GE(file, 0);
    if (file >= 0) ::dup2(file, 2);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    if (file >= 0) ::close(file);
    std::ifstream in(captured);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(captured.c_str());
    return text;
  }

 private:
  std::string saved_;
  bool hadDriver_ = false;
};

TEST_F(AudioDeviceTest, ThroughAnOpenDeviceAPlayReachesTheMixer) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  WriteClip("croak", test::Mono16(std::vector<int16_t>(AudioClip::kRate, 500)));
  ASSERT_TRUE(audio->OpenDevice());
  EXPECT_TRUE(audio->DeviceOpen());
  audio->Play("croak");
  EXPECT_EQ(audio->VoicesStarted(), 1);
  EXPECT_TRUE(audio->Plays().at(0).played);
  audio->CloseDevice();
  EXPECT_FALSE(audio->DeviceOpen());
  EXPECT_EQ(audio->ActiveVoices(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// On a machine without a sound card the ALSA driver fails; only our one warning may show, not
// the library's own lines on stderr. (With a card the device simply opens.)
TEST_F(AudioDeviceTest, TheAlsaDriverWithoutASoundCardPrintsNothingOfItsOwn) {
  SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
  bool opened = false;
  std::string text = StderrOf([&] {
    opened = audio->OpenDevice();
    audio->CloseDevice();
  });
  EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
  EXPECT_EQ(log.Count(LogLevel::Warning), opened ? 0 : 1);
}

TEST_F(AudioDeviceTest, WithoutAudioOutputTheGameGoesOnSilentAndStillRecords) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  WriteClip("hiss", test::Mono16({1, 2, 3}));
  EXPECT_FALSE(audio->OpenDevice());
  EXPECT_FALSE(audio->DeviceOpen());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("[Audio]"));
  audio->Play("hiss");
  Frames(1);
  EXPECT_TRUE(audio->Plays().at(0).played);
  audio->CloseDevice();  // closing what never opened is harmless
}

// Opening in the background: nothing waits for the driver, a play before the device is ready
// still starts its voice, the frame after the open adopts the device, and a failure is told
// once, by that frame. The suite name puts it in the thread-sanitizer run.
class AudioDeviceThreadTest : public AudioDeviceTest {
 protected:
  /// Runs frames until the background open is adopted (a few seconds at most).
  void FramesUntilOpened() {
    for (int i = 0; i < 2000 && audio->DeviceOpening(); ++i) {
      SDL_Delay(1);
      Frames(1);
    }
    ASSERT_FALSE(audio->DeviceOpening()) << "the background open never finished";
  }
};

TEST_F(AudioDeviceThreadTest, APlayBeforeTheBackgroundOpenKeepsItsVoiceOnTheAdoptedDevice) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  WriteClip("croak", test::Mono16(std::vector<int16_t>(AudioClip::kRate, 500)));
  audio->OpenDeviceInBackground();
  audio->Play("croak");
  EXPECT_TRUE(audio->Plays().at(0).played);
  FramesUntilOpened();
  EXPECT_TRUE(audio->DeviceOpen());
  EXPECT_EQ(audio->VoicesStarted(), 1);
  EXPECT_EQ(audio->ActiveVoices(), 1);
  audio->CloseDevice();
  EXPECT_FALSE(audio->DeviceOpen());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AudioDeviceThreadTest, ABackgroundOpenThatFailsWarnsOnceAndTheGameGoesOnSilent) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  audio->OpenDeviceInBackground();
  FramesUntilOpened();
  EXPECT_FALSE(audio->DeviceOpen());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("[Audio]"));
  audio->CloseDevice();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioDeviceThreadTest, ClosingWhileTheBackgroundOpenRunsWaitsForItAndCloses) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio->OpenDeviceInBackground();
  audio->CloseDevice();
  EXPECT_FALSE(audio->DeviceOpening());
  EXPECT_FALSE(audio->DeviceOpen());
}

// With no driver named, SDL picks one itself (skipping ALSA when ALSA cannot open its device);
// whatever it found, nothing but our one warning shows, and the driver is stopped again, so a
// driver named later opens as usual.
TEST_F(AudioDeviceThreadTest, AnOpenWithNoDriverNamedEndsCleanlyForTheNextOpen) {
  unsetenv("SDL_AUDIODRIVER");
  bool opened = false;
  std::string text = StderrOf([&] {
    audio->OpenDeviceInBackground();
    FramesUntilOpened();
    opened = audio->DeviceOpen();
    audio->CloseDevice();
  });
  EXPECT_EQ(text, "");
  EXPECT_EQ(log.Count(LogLevel::Warning), opened ? 0 : 1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(SDL_GetCurrentAudioDriver(), nullptr);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio->OpenDevice());
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  audio->CloseDevice();
}

}  // namespace
}  // namespace ink
