// The sound player: data-wired events reach Play with their clip name, or with the call's own.

#include "engine/audio/sound_player.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_test_support.h"
#include "engine/core/bound_event.h"
#include "engine/data/data_loader.h"

namespace ink {
namespace {

// Raises its event with a clip name chosen at run time, like a character losing a level.
class Announcer : public Component {
  INK_OBJECT(Announcer, Component)
 public:
  BoundEvent onSound;
  // The field name has to match the "onSound" key in Build's scene text, which is how the wired
  // calls reach the event.
  void Serialize(Fields& f) override {
    Super::Serialize(f);
    f.Field("onSound", onSound);
  }
};

}  // namespace

INK_TYPE(Announcer, Component) {}

namespace {

class SoundPlayerTest : public test::AudioTest {
 protected:
  // Splices `calls`, a JSON array, in unquoted as the value of Hero's onSound. Calls can name
  // "/Speaker" because the same scene text creates that object.
  Announcer* Build(const std::string& calls) {
    DataLoader::BuildSceneText(*world,
                               R"({"objects": [
        {"name": "Speaker", "components": [{"type": "SoundPlayer"}]},
        {"name": "Hero", "components": [{"type": "Announcer", "onSound": )" +
                                   calls + "}]}]}",
                               "scene.json");
    return world->FindByPath("/Hero")->GetComponent<Announcer>();
  }
};

TEST_F(SoundPlayerTest, AWiredCallWithoutArgPlaysTheEventsClip) {
  WriteClip("meow", test::Mono16({10, 20}));
  WriteClip("growl", test::Mono16({30}));
  Announcer* hero =
      Build(R"([{"object": "/Speaker", "component": "SoundPlayer", "method": "Play"}])");
  // Running two frames first makes the expected frame number 2, which a record left at zero could
  // not match.
  Frames(2);
  hero->onSound.Invoke(std::string("meow"));
  hero->onSound.Invoke(std::string("growl"));
  ASSERT_EQ(audio->Plays().size(), 2u);
  EXPECT_EQ(audio->Plays()[0].clip, "meow");
  EXPECT_EQ(audio->Plays()[1].clip, "growl");
  EXPECT_EQ(audio->Plays()[1].frame, 2);
  EXPECT_EQ(audio->VoicesStarted(), 2);
}

TEST_F(SoundPlayerTest, AWiredCallWithItsOwnArgPlaysThatClip) {
  WriteClip("thud", test::Mono16({10}));
  Announcer* hero = Build(
      R"([{"object": "/Speaker", "component": "SoundPlayer", "method": "Play", "arg": "thud"}])");
  // The event carries "meow", for which no file was written; the call's own "thud" replaces it, so
  // one play is recorded.
  hero->onSound.Invoke(std::string("meow"));
  ASSERT_EQ(audio->Plays().size(), 1u);
  EXPECT_EQ(audio->Plays()[0].clip, "thud");
}

TEST_F(SoundPlayerTest, WithoutAnAudioSystemPlayDoesNothing) {
  // The system goes before the scene is built, so nothing can play the clip. TearDown resets the
  // pointer again, which does nothing when it is already empty.
  audio.reset();
  Announcer* hero =
      Build(R"([{"object": "/Speaker", "component": "SoundPlayer", "method": "Play"}])");
  EXPECT_NO_THROW(hero->onSound.Invoke(std::string("meow")));
  EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
}  // namespace ink
