// The level screen: cards in level order, their availability, stars and clicks.

#include <gtest/gtest.h>

#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/canvas_text.h"
#include "game/ui/screen_fixture.h"
#include "game/ui/ui_level_card.h"
#include "game/ui/ui_levels_creator.h"

namespace ink::test {
namespace {

// The root is inactive in the template, while the tests expect every built card to be active, so
// turning it on is left to the code that builds the cards. The button hands the CurrentLevel
// variable itself to OnClick, which is how a click can write the level number into it.
const char* kCard = R"({"name": "Card", "active": false, "components": [
  {"type": "CanvasGroup"},
  {"type": "UILevelCard", "canvasGroup": {"object": ".", "component": "CanvasGroup"},
   "levelName": {"object": "Label", "component": "CanvasText"},
   "sprite": {"object": "Icon", "component": "CanvasImage"},
   "star1": {"object": "S1", "component": "CanvasImage"},
   "star2": {"object": "S2", "component": "CanvasImage"},
   "star3": {"object": "S3", "component": "CanvasImage"}},
  {"type": "CanvasButton", "onClick": [{"object": ".", "component": "UILevelCard",
                                        "method": "OnClick", "arg": {"asset": "CurrentLevel"}}]}],
 "children": [{"name": "Label", "components": [{"type": "CanvasText"}]},
              {"name": "Icon", "components": [{"type": "CanvasImage"}]},
              {"name": "S1", "components": [{"type": "CanvasImage"}]},
              {"name": "S2", "components": [{"type": "CanvasImage"}]},
              {"name": "S3", "components": [{"type": "CanvasImage"}]}]})";

class LevelScreenTest : public ScreenTest {
 protected:
  // The base set-up runs first because it prepares the registry these entries are added to. The
  // two star sprites differ by name, and the names are what the star checks compare.
  void SetUp() override {
    ScreenTest::SetUp();
    DataLoader::AddTemplateText(kCard, "Card", "Card.json", db);
    DataLoader::LoadAssetsText(R"({"assets": [
        {"name": "On", "type": "Sprite", "fields": {"shape": "circle"}},
        {"name": "Off", "type": "Sprite", "fields": {"shape": "box"}}]})",
                               "stars.json", db);
  }
  /// The level screen, shown (its start builds the cards).
  SceneObject* ShowScreen() {
    // The object stays inactive until the template and both sprites are set, so the creator can't
    // start with empty fields. The single frame then gives its start the chance to run before the
    // cards are read.
    screen = world->CreateObject("Levels");
    screen->SetActive(false);
    auto* creator = screen->AddComponent<UILevelsCreator>();
    creator->levelButtonTemplate = db.Get<Template>("Card");
    creator->starActive = db.Get<Sprite>("On");
    creator->starInactive = db.Get<Sprite>("Off");
    screen->SetActive(true);
    Frames(1);
    return screen;
  }
  // Index i is the card of level i + 1. It is usable only after ShowScreen, since screen is null
  // until then.
  UILevelCard* Card(int i) { return screen->Child(i)->GetComponent<UILevelCard>(); }
  float Alpha(int i) { return Card(i)->canvasGroup->alpha; }
  // Gives the sprite names from star 1 to star 3, with "none" for a star without a sprite, so two
  // stars out of three read On, On, Off.
  std::vector<std::string> Stars(int i) {
    std::vector<std::string> out;
    for (auto* s : {Card(i)->star1.Get(), Card(i)->star2.Get(), Card(i)->star3.Get()})
      out.push_back(s->sprite ? s->sprite->Name() : "none");
    return out;
  }
  /// Hides and shows the screen again: every card's activation runs once more.
  void Reshow() {
    screen->SetActive(false);
    screen->SetActive(true);
  }
  SceneObject* screen = nullptr;
};

TEST_F(LevelScreenTest, CardsFollowTheLevelNumbersWithTheirLabels) {
  // The fixture lists its levels as 3, 1, 2, so this order can't come from the order of the
  // assets: the cards have to be sorted by number.
  ShowScreen();
  ASSERT_EQ(screen->ChildCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(screen->Child(i)->Name(), "Level " + std::to_string(i + 1));
    EXPECT_EQ(Card(i)->levelName->GetText(), "LV" + std::to_string(i + 1));
    EXPECT_TRUE(screen->Child(i)->ActiveSelf());
  }
}

// Alpha 1 means open and 0.5 closed. With SavedLevel at 1 and no wins only level 1 is open. Two
// stars stored for level 1 open level 2, but level 3 stays closed because level 2 has no win.
// Raising SavedLevel to 3 then opens it without one.
TEST_F(LevelScreenTest, ALevelOpensWithTheSavedLevelOrWhenThePreviousOneWasWon) {
  ShowScreen();
  EXPECT_FLOAT_EQ(Alpha(0), 1);
  EXPECT_FLOAT_EQ(Alpha(1), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(2), 0.5f);
  SaveStore::Default().SaveInt("Level1", 2);  // level 1 won
  Reshow();
  EXPECT_FLOAT_EQ(Alpha(1), 1) << "open although SavedLevel is still 1";
  EXPECT_FLOAT_EQ(Alpha(2), 0.5f);
  Int("SavedLevel")->SetValue(3);
  Reshow();
  EXPECT_FLOAT_EQ(Alpha(2), 1);
}

TEST_F(LevelScreenTest, StarsShowTheStoredBestAndLaterTheInMemoryOne) {
  SaveStore::Default().SaveInt("Level1", 2);
  ShowScreen();
  EXPECT_EQ(Stars(0), (std::vector<std::string>{"On", "On", "Off"}));
  EXPECT_EQ(Stars(1), (std::vector<std::string>{"Off", "Off", "Off"})) << "never won";
  // A better win at level 1 is shown at the next activation without reading the store again.
  Int("CurrentLevel")->SetValue(1);
  // Three stars beat the stored two, so the victory raises the best held by the level asset. The
  // stored key is deleted afterwards: a card that read the store again would have no win to show,
  // so three lit stars can only come from memory.
  Int("GameStars")->SetValue(3);
  UISignal::Send("UIEndGameListeners", "OnVictory");
  SaveStore::Default().DeleteKey("Level1");
  Reshow();
  EXPECT_EQ(Stars(0), (std::vector<std::string>{"On", "On", "On"}));
}

TEST_F(LevelScreenTest, AClosedCardIgnoresClicks) {
  ShowScreen();
  std::vector<std::string> sent;
  UISignalStream::AddSentObserver(
      [&](const UISignal& s) { sent.push_back(s.category + "/" + s.name); });
  // Child 2 is level 3, closed here because SavedLevel is 1 and level 2 has no win. The observer
  // is added after the screen is shown, so it records only what the click sends.
  screen->Child(2)->GetComponent<CanvasButton>()->Click();
  EXPECT_EQ(Int("CurrentLevel")->GetValue(), 1);
  EXPECT_TRUE(sent.empty());
}

TEST_F(LevelScreenTest, AnOpenCardSetsTheCounterLoadsTheLevelAndGoesToTheGame) {
  // Set before the screen is shown, because a card settles whether it is open when it is
  // activated.
  Int("SavedLevel")->SetValue(3);
  ShowScreen();
  std::vector<std::string> sent;
  UISignalStream::AddSentObserver(
      [&](const UISignal& s) { sent.push_back(s.category + "/" + s.name); });
  screen->Child(2)->GetComponent<CanvasButton>()->Click();
  EXPECT_EQ(Int("CurrentLevel")->GetValue(), 3);
  EXPECT_EQ(sent, (std::vector<std::string>{"Geral/GoToGame"}));
  // The counter and the signal are checked right after the click, but the level itself is there
  // only after the frames have run.
  Frames(2);
  EXPECT_EQ(game->CurrentLevel()->number, 3);
}

}  // namespace
}  // namespace ink::test
