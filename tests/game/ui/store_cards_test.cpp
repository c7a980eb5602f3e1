// Store cards bound to skins, selecting skins, and the end popup's portrait.

#include <gtest/gtest.h>

#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_image.h"
#include "game/ui/end_game_player_skin.h"
#include "game/ui/screen_fixture.h"
#include "game/ui/store_skin_bind.h"
#include "game/ui/ui_store_cards_creator.h"

namespace ink::test {
namespace {

// Builds a grid of store cards from a JSON template and checks that what a card shows and does
// follows the skin it is bound to. A click calls Select on the card's own StoreSkinBind, whose
// event lists then drive the children: the picture's sprite, the Lock and the Tick. The fixture
// makes a new grid for every test, and its helpers find a card by the name of its skin. The last
// suite leaves the store and checks that the end popup's portrait follows the selected skin and
// the victory variable.
const char* kStoreCard = R"({"name": "StoreCard", "active": false, "components": [
  {"type": "StoreSkinBind",
   "onSkin": [{"object": "Picture", "component": "CanvasImage", "method": "SetSprite"}],
   "onLocked": [{"object": "Lock", "method": "SetActive", "arg": true}],
   "onDeselected": [{"object": "Lock", "method": "SetActive", "arg": false},
                    {"object": "Tick", "method": "SetActive", "arg": false}],
   "onSelected": [{"object": "Lock", "method": "SetActive", "arg": false},
                  {"object": "Tick", "method": "SetActive", "arg": true}]},
  {"type": "CanvasButton", "onClick": [{"object": ".", "component": "StoreSkinBind", "method": "Select"}]}],
 "children": [{"name": "Picture", "components": [{"type": "CanvasImage"}]},
              {"name": "Lock", "active": false}, {"name": "Tick", "active": false}]})";

class StoreCardsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    DataLoader::AddTemplateText(kStoreCard, "StoreCard", "StoreCard.json", db);
    grid = world->CreateObject("Grid");
    // The grid stays inactive until cardTemplate is set, so the creator first becomes active with
    // its template in place. The template text has to be in db before the lookup below can find
    // it.
    grid->SetActive(false);
    grid->AddComponent<UIStoreCardsCreator>()->cardTemplate = db.Get<Template>("StoreCard");
    grid->SetActive(true);
    Frames(1);
  }
  // The cards carry the names of their skins. The helpers below use the result unchecked, so pass
  // them names of skins that have a card.
  SceneObject* Card(const std::string& skin) { return grid->Find(skin); }
  bool Locked(const std::string& skin) { return Card(skin)->Find("Lock")->ActiveSelf(); }
  bool Ticked(const std::string& skin) { return Card(skin)->Find("Tick")->ActiveSelf(); }
  void Click(const std::string& skin) { Card(skin)->GetComponent<CanvasButton>()->Click(); }
  SceneObject* grid = nullptr;
};

TEST_F(StoreCardsTest, EachSkinHasACardShowingItsStorePictureAndState) {
  ASSERT_EQ(grid->ChildCount(), 3);
  EXPECT_EQ(Card("SkinFrog")->Find("Picture")->GetComponent<CanvasImage>()->sprite->Name(),
            "FrogStore");
  EXPECT_FALSE(Locked("SkinCat"));
  EXPECT_TRUE(Ticked("SkinCat"));
  EXPECT_TRUE(Locked("SkinFrog"));
  EXPECT_TRUE(Locked("SkinOwl"));
}

TEST_F(StoreCardsTest, ALockedSkinCannotBeSelected) {
  Click("SkinFrog");
  EXPECT_EQ(Skin("SkinFrog")->State(), UISelectItemState::locked);
  EXPECT_EQ(Skins()->GetSelectedItem(), Skin("SkinCat"));
  // The missing key shows that the refused click did not even write the unchanged states.
  EXPECT_FALSE(SaveStore::Default().HasKey(Skins()->SaveKey())) << "nothing saved";
}

TEST_F(StoreCardsTest, AnUnlockRefreshesEveryCardAndAnUnlockedSkinCanBeSelected) {
  Int("Coins")->SetValue(600);
  UISignal::Send("StoreListeners", "UnlockRandom");
  // SkinCat is selected, which is a state of its own, so this list holds just the skin that the
  // signal unlocked.
  auto unlocked = Skins()->GetItemsByState(UISelectItemState::unlocked);
  ASSERT_EQ(unlocked.size(), 1u);
  // Two skins start locked and the signal may unlock either, so the name is taken from the group
  // instead of being written here.
  std::string name = unlocked[0]->Name();
  EXPECT_FALSE(Locked(name));
  EXPECT_FALSE(Ticked(name));
  Click(name);
  EXPECT_EQ(Skins()->GetSelectedItem()->Name(), name);
  EXPECT_EQ(Skin("SkinCat")->State(), UISelectItemState::unlocked) << "one selected skin at a time";
  EXPECT_TRUE(Ticked(name));
  EXPECT_FALSE(Ticked("SkinCat"));
  SaveStore::Default().Reload();
  // The number 2 stands for the selected state in the saved map, as 1 does for unlocked.
  EXPECT_EQ(SaveStore::Default().LoadIntMap(Skins()->SaveKey(), {})[name], 2);
}

struct PortraitCase {
  const char* skin;
  bool victory;
  const char* mouth;
  bool whiskers;
};

void PrintTo(const PortraitCase& c, std::ostream* os) {
  *os << c.skin << (c.victory ? " after a win" : " after a loss");
}

class Portrait : public ScreenTest, public ::testing::WithParamInterface<PortraitCase> {};

TEST_P(Portrait, ShowsTheSelectedSkinHappyAfterAWinAndSadAfterALoss) {
  const PortraitCase& c = GetParam();
  // SetState changes one item without applying the group's unique-state rule, so SkinCat is
  // demoted by hand. Otherwise the SkinFrog case would have two selected skins. In the SkinCat
  // cases the next line selects it again.
  Skin("SkinCat")->SetState(UISelectItemState::unlocked);
  Skin(c.skin)->SetState(UISelectItemState::selected);
  db.Get<BoolVariable>("IsVictory")->SetValue(c.victory);
  SceneObject* o = world->CreateObject("Portrait");
  o->SetActive(false);
  auto* portrait = o->AddComponent<EndGamePlayerSkin>();
  portrait->isVictory = db.Get<BoolVariable>("IsVictory");
  CanvasImage* parts[4];
  // The order must match the indexes used below: parts[1] is the mouth and parts[2] the whiskers.
  const char* names[4] = {"Body", "Mouth", "Whiskers", "Bumps"};
  for (int i = 0; i < 4; ++i)
    parts[i] = world->CreateObject(names[i], o)->AddComponent<CanvasImage>();
  portrait->body = parts[0];
  portrait->mouth = parts[1];
  portrait->whiskers = parts[2];
  portrait->bumps = parts[3];
  o->SetActive(true);
  EXPECT_EQ(parts[0]->sprite, Skin(c.skin)->Body.front());
  EXPECT_EQ(parts[1]->sprite->Name(), c.mouth);
  // A skin without whiskers has the whole part object switched off, as the SkinFrog case expects.
  EXPECT_EQ(parts[2]->Object().ActiveSelf(), c.whiskers);
}

INSTANTIATE_TEST_SUITE_P(Cases, Portrait,
                         ::testing::Values(PortraitCase{"SkinCat", true, "Dot", true},
                                           PortraitCase{"SkinCat", false, "CatStore", true},
                                           PortraitCase{"SkinFrog", true, "Dot", false}),
                         [](const auto& info) {
                           // Test names must be unique and free of blanks, hence a skin and result
                           // run together, such as SkinCatAfterAWin.
                           return std::string(info.param.skin) +
                                  (info.param.victory ? "AfterAWin" : "AfterALoss");
                         });

}  // namespace
}  // namespace ink::test
