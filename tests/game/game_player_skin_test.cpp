// Characters: dressing in the selected skin, and the three reactions with their guards, sounds,
// faces and delayed faces.

#include "game/game_player_skin.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/player_skin.h"
#include "game/support/level_fixture.h"
#include "game/support/recording_sdk.h"
#include "game/ui_select_group.h"

namespace ink {
namespace {

// Builds a one-cat level from JSON text, calls the reactions directly on the component and checks
// the sprites, the game state and the sounds that result. Play has to run first in a character
// test: it loads the template and assets, steps the scene and leaves the level in the Draw state
// with `cat` found. RunGame then moves it to Run, where a touch can lose the level. Sounds go into
// the LastSound string variable instead of an audio device, so a test can read the last name and
// count the calls. The last test skips Play and checks only the loading of a bad skin.
std::string Sprites(const std::vector<std::string>& names) {
  std::string out;
  // Every entry ends with a comma, so more asset text can follow directly, as Play does with the
  // skin.
  for (const std::string& n : names)
    out += R"({"name": ")" + n + R"(", "type": "Sprite", "fields": {"shape": "circle"}},)";
  return out;
}

class GamePlayerSkinTest : public test::LevelTest {
 protected:
  // `whiskers` false leaves the Wiskers field out of the skin. `selected` becomes the skin's
  // state, and only the value "selected" makes it the group's chosen one.
  void Play(bool whiskers = true, const std::string& selected = "selected") {
    test::InstallRecordingSdk();
    DataLoader::AddTemplateText(R"({"name": "Hero", "children": [{"name": "Cat", "components": [
        {"type": "SpriteRenderer"}, {"type": "SpriteAnimator", "playOnStart": false},
        {"type": "GamePlayerSkin",
         "bodyAnimator": {"object": "Cat", "component": "SpriteAnimator"},
         "eyesAnimator": {"object": "Cat/Eyes", "component": "SpriteAnimator"},
         "mouthRenderer": {"object": "Cat/Mouth", "component": "SpriteRenderer"},
         "bumpsRenderer": {"object": "Cat/Bumps", "component": "SpriteRenderer"},
         "wiskersRenderer": {"object": "Cat/Whiskers", "component": "SpriteRenderer"},
         "eyes": {"open": "EyeOpen", "closed": "EyeClosed", "hurt": "EyeHurt", "cry": "EyeCry"},
         "onPlaySound": [{"asset": "LastSound", "method": "Set"}],
         "onHitObstacle": "thud"}],
      "children": [{"name": "Eyes", "components": [{"type": "SpriteRenderer"},
                                                  {"type": "SpriteAnimator"}]},
                   {"name": "Mouth", "components": [{"type": "SpriteRenderer"}]},
                   {"name": "Bumps", "components": [{"type": "SpriteRenderer"}]},
                   {"name": "Whiskers", "components": [{"type": "SpriteRenderer"}]}]}]})",
                                "Hero", "hero.json", db);
    std::string skin = R"({"name": "Cat", "type": "PlayerSkin", "fields": {"_state": ")" +
                       selected + R"(", "StoreImage": "Store", "Body": ["A", "B", "C"],
        "Mouths": {"happy": "Happy", "pain": "Pain", "sad": "Sad", "smile": "Smile"},
        "Bumps": "Bumps", )" +
                       (whiskers ? R"("Wiskers": "Wisk", )" : "") +
                       R"("DeathSound": "meow"}},
      {"name": "SkinGroup", "type": "UISelectGroup",
       "fields": {"_items": ["Cat"], "uniqueStates": ["selected"]}},
      {"name": "LastSound", "type": "StringVariable"},
      {"name": "Level 1", "type": "Level", "fields": {"number": 1, "LevelTemplate": "Hero"}},)";
    // The sprites are named by the eyes in the template and by the skin, so each name used there
    // needs an entry here.
    LevelAssets({}, Sprites({"A", "B", "C", "Happy", "Pain", "Sad", "Smile", "Bumps", "Wisk",
                             "Store", "EyeOpen", "EyeClosed", "EyeHurt", "EyeCry"}) +
                        skin);
    levelNames = {"Level 1", "SkinGroup"};
    Scene(2, R"(, {"key": "SkinGroup", "value": "SkinGroup"})");
    // The character is built from the level's template while the scene runs, so it can be looked
    // up only after some frames.
    Frames(3);
    cat = world->FindFirst<GamePlayerSkin>();
    ASSERT_NE(cat, nullptr);
    // Subscribed after the scene is up, so `sounds` counts only what a test triggers itself.
    Asset<StringVariable>("LastSound")->Subscribe([this] { ++sounds; });
  }
  Sprite* S(const std::string& name) { return Asset<Sprite>(name); }
  Sprite* Mouth() { return Part("Cat/Mouth")->GetComponent<SpriteRenderer>()->GetSprite(); }
  Sprite* Eyes() { return Part("Cat/Eyes")->GetComponent<SpriteRenderer>()->GetSprite(); }
  SpriteAnimator* Body() { return Part("Cat")->GetComponent<SpriteAnimator>(); }
  SceneObject* Part(const std::string& path) { return content->Object().Find("Hero/" + path); }
  std::string LastSound() { return Asset<StringVariable>("LastSound")->GetValue(); }

  // Not owned: the level's objects hold it, and loading the level again leaves it dangling.
  GamePlayerSkin* cat = nullptr;
  int sounds = 0;
};

TEST_F(GamePlayerSkinTest, TheCharacterRegistersAndWearsTheSelectedSkin) {
  Play();
  ASSERT_EQ(content->players.size(), 1u);
  EXPECT_EQ(content->players[0].Get(), cat);
  EXPECT_EQ(cat->Skin(), Asset<PlayerSkin>("Cat"));
  // The body cycle is the skin's frames with the first repeated at the end: A, B, C gives A, B, C,
  // A.
  EXPECT_EQ(Body()->frames, (std::vector<Sprite*>{S("A"), S("B"), S("C"), S("A")}));
  // The animator has playOnStart false, so the first frame must be shown by dressing, not by
  // playback.
  EXPECT_EQ(Part("Cat")->GetComponent<SpriteRenderer>()->GetSprite(), S("A"));
  EXPECT_EQ(Mouth(), S("Smile"));
  EXPECT_EQ(Part("Cat/Bumps")->GetComponent<SpriteRenderer>()->GetSprite(), S("Bumps"));
  auto* whiskers = Part("Cat/Whiskers")->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(whiskers->Enabled());
  EXPECT_EQ(whiskers->GetSprite(), S("Wisk"));
}

TEST_F(GamePlayerSkinTest, ASkinWithoutWhiskersHidesThem) {
  Play(false);
  EXPECT_FALSE(Part("Cat/Whiskers")->GetComponent<SpriteRenderer>()->Enabled());
}

TEST_F(GamePlayerSkinTest, ABeeTouchWhileRunningSoundsLosesAndHurtsThenCries) {
  Play();
  content->RunGame();
  cat->OnTouchBee();
  EXPECT_EQ(sounds, 1);
  // A bee touch plays the skin's DeathSound, while an obstacle plays the component's own
  // onHitObstacle.
  EXPECT_EQ(LastSound(), "meow");
  EXPECT_EQ(content->GameState(), GameStateType::Loose);
  // The idle cycle is replaced by its first frame alone, which freezes the body.
  EXPECT_EQ(Body()->frames, std::vector<Sprite*>{S("A")});
  EXPECT_EQ(Mouth(), S("Pain"));
  EXPECT_EQ(Eyes(), S("EyeHurt"));
  EXPECT_FALSE(Part("Cat/Eyes")->GetComponent<SpriteAnimator>()->IsPlaying());
  // The crying face is due 500 ms after the touch. This stops at 0.45 s, still in pain, and the
  // next step reaches 0.55 s, past the change.
  Seconds(0.45);
  EXPECT_EQ(Mouth(), S("Pain"));
  Seconds(0.1);
  EXPECT_EQ(Mouth(), S("Sad"));
  EXPECT_EQ(Eyes(), S("EyeCry"));

  cat->OnTouchBee();  // once only
  EXPECT_EQ(sounds, 1);
  // An obstacle afterwards changes the face, but the level is lost already: no sound.
  Part("Cat/Mouth")->GetComponent<SpriteRenderer>()->SetSprite(S("Smile"));
  // The mouth was just put back to Smile, so Sad can only come from this call.
  cat->OnObstacle();
  EXPECT_EQ(Mouth(), S("Sad"));
  EXPECT_EQ(sounds, 1);
  cat->OnVictory();  // a lost level blocks the victory face
  EXPECT_EQ(Mouth(), S("Sad"));
}

TEST_F(GamePlayerSkinTest, ATouchWhileDrawingChangesTheFaceOnly) {
  Play();
  // Without RunGame the level is still in Draw, where the touch is neither heard nor counted as a
  // loss.
  cat->OnTouchBee();
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(content->GameState(), GameStateType::Draw);
  EXPECT_EQ(Mouth(), S("Pain"));
  // The touch has been spent: a later one, even while running, neither sounds nor loses.
  content->RunGame();
  cat->OnTouchBee();
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(content->GameState(), GameStateType::Run);
}

TEST_F(GamePlayerSkinTest, AnObstacleHitSoundsLosesAndSaddensAtOnce) {
  Play();
  content->RunGame();
  cat->OnObstacle();
  EXPECT_EQ(LastSound(), "thud");
  EXPECT_EQ(content->GameState(), GameStateType::Loose);
  // No time passes between the hit and this check: unlike a bee touch, an obstacle has no pain
  // face first.
  EXPECT_EQ(Mouth(), S("Sad"));
  EXPECT_EQ(Eyes(), S("EyeCry"));
  EXPECT_FALSE(Body()->IsPlaying());
}

TEST_F(GamePlayerSkinTest, VictorySmilesWithClosedEyesThenLooksHappyAndBlocksLosses) {
  Play();
  content->RunGame();
  // Just over five seconds of running without a loss brings the level to Win, the state the
  // victory face is tested in.
  Seconds(5.05);
  ASSERT_EQ(content->GameState(), GameStateType::Win);
  cat->OnVictory();
  EXPECT_EQ(Mouth(), S("Smile"));
  // Smile is also the mouth the character starts with, so the closed eyes are what prove the
  // reaction ran.
  EXPECT_EQ(Eyes(), S("EyeClosed"));
  Seconds(0.25);
  EXPECT_EQ(Mouth(), S("Happy"));
  // Unblocked, these two calls would leave the mouth at Pain or Sad and raise the sound count.
  cat->OnTouchBee();
  cat->OnObstacle();
  EXPECT_EQ(Mouth(), S("Happy"));
  EXPECT_EQ(sounds, 0);
}

TEST_F(GamePlayerSkinTest, ADelayedFaceNeverTouchesACharacterOfAClearedLevel) {
  Play();
  content->RunGame();
  cat->OnTouchBee();
  // Reloads while the crying face is still pending, so its delay outlives the character it was
  // meant for.
  content->LoadLevel();
  Seconds(1);  // the character is gone before its 500 ms step; nothing breaks
  EXPECT_EQ(world->FindFirst<GamePlayerSkin>() != nullptr, true);  // the level was rebuilt
  // `cat` is stale here: its address may be compared, but it must not be dereferenced.
  EXPECT_NE(world->FindFirst<GamePlayerSkin>(), cat);
}

TEST_F(GamePlayerSkinTest, WithoutASelectedSkinTheCharacterReportsItAndKeepsItsLook) {
  // The group's one item is in a state other than "selected", so there is no skin to wear.
  Play(true, "unlocked");
  EXPECT_EQ(cat->Skin(), nullptr);
  EXPECT_TRUE(log.Contains("has no selected skin"));
  content->RunGame();
  cat->OnTouchBee();  // still ends the level
  EXPECT_EQ(content->GameState(), GameStateType::Loose);
}

TEST_F(GamePlayerSkinTest, ASkinWithoutBodyFramesIsRefusedWhereItIsWritten) {
  try {
    // The error must come from loading the asset text itself, before any scene or character uses
    // the skin.
    Assets(R"({"assets": [{"name": "Ghost", "type": "PlayerSkin", "fields": {"Body": []}}]})");
    FAIL() << "expected a DataError";
  } catch (const DataError& e) {
    std::string what = e.what();
    // The message has to name both the asset file and the field, so that the author of the data
    // can find the mistake.
    EXPECT_NE(what.find("test_assets.json"), std::string::npos) << what;
    EXPECT_NE(what.find("Body"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace ink
