// The screens' actions reached through their signals, with the simulated ads service granting
// or refusing the reward.

#include <gtest/gtest.h>

#include "game/ui/screen_fixture.h"
#include "support/case_name.h"

namespace ink::test {
namespace {

struct RewardCase {
  // Ends up in the generated test name, so it may hold only letters, digits and underscores.
  const char* label;
  // The enum is public in the fixture so that this struct, which stands outside the class, can
  // name it.
  ScreenTest::Ad ad;
  bool granted;
};

// GoogleTest finds this overload through the argument's namespace and prints the label in place of
// the struct's raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) {
  *os << c.label;
}

class RewardedActions : public ScreenTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedActions, Coins50RewardAddsFiftyAfterItsEventsOnlyWhenEarned) {
  NextAd(GetParam().ad);
  // Counted after NextAd, because preparing the NoneReady case shows one ad itself to use it up.
  int shows = AdShows("Rewarded");
  UISignal::Send("UIGlobalListeners", "Coins50Reward");
  // The location is checked before Settle: the request is made while the signal is handled, and
  // the ad's result comes later.
  EXPECT_EQ(sdk::Mediation::RewardedLocation(), "more_50_coins");
  Settle();
  // A show that fails still counts as one attempt. Only with no ad loaded is there no attempt at
  // all.
  EXPECT_EQ(AdShows("Rewarded") - shows, GetParam().ad == Ad::NoneReady ? 0 : 1);
  if (GetParam().granted) {
    // The fixture starts with 100 coins, so the reward gives 100 + 50 = 150. Every refused case
    // must leave the 100 untouched.
    EXPECT_EQ(Int("Coins")->GetValue(), 150);
    EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"Coins50Reward", "resource"}));
  } else {
    EXPECT_EQ(Int("Coins")->GetValue(), 100);
    EXPECT_TRUE(CustomEvents().empty());
  }
}

TEST_P(RewardedActions, CoinsRewardAddsTwentyToNinetyNineThenMovesOn) {
  NextAd(GetParam().ad);
  UISignal::Send("UIEndGameListeners", "CoinsReward");
  EXPECT_EQ(sdk::Mediation::RewardedLocation(), "end_game_coins_reward");
  Settle();
  if (GetParam().granted) {
    // The amount is random, so only its range can be checked: 100 + 20 = 120 at the least and 100
    // + 99 = 199 at the most.
    EXPECT_GE(Int("Coins")->GetValue(), 120);
    EXPECT_LE(Int("Coins")->GetValue(), 199);
    EXPECT_EQ(Int("CurrentLevel")->GetValue(), 2);
  } else {
    EXPECT_EQ(Int("Coins")->GetValue(), 100);
    EXPECT_EQ(Int("CurrentLevel")->GetValue(), 1);
  }
  EXPECT_TRUE(CustomEvents().empty()) << "no analytics for these coins";
}

TEST_P(RewardedActions, SkipMovesOnWithoutStoringStars) {
  NextAd(GetParam().ad);
  // Three stars would be worth storing after a win, so a missing Level1 key shows that skipping
  // never goes through the victory rules.
  Int("GameStars")->SetValue(3);
  UISignal::Send("UIEndGameListeners", "Skip");
  EXPECT_EQ(sdk::Mediation::RewardedLocation(), "skip_level");
  Settle();
  EXPECT_EQ(Int("CurrentLevel")->GetValue(), GetParam().granted ? 2 : 1);
  EXPECT_FALSE(SaveStore::Default().HasKey("Level1"));
}

TEST_P(RewardedActions, ShowTipShowsTheTipAfterItsDesignEvent) {
  NextAd(GetParam().ad);
  Settle(2);  // the first level is built (level 1 shows its tip on its own)
  SceneObject* tip = world->FindByPath("/GameContent/Level 1_Tip");
  ASSERT_NE(tip, nullptr);
  // Level 1 has already opened its tip, so it is hidden first. Otherwise the tip would be active
  // in the refused cases too, and the final check would prove nothing.
  tip->SetActive(false);
  UISignal::Send("UIGameListeners", "ShowTip");
  EXPECT_EQ(sdk::Mediation::RewardedLocation(), "show_tip");
  Settle();
  EXPECT_EQ(tip->ActiveSelf(), GetParam().granted);
  EXPECT_EQ(CustomEvents().size(), GetParam().granted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, RewardedActions,
    ::testing::Values(RewardCase{"Rewarded", ScreenTest::Ad::Rewarded, true},
                      RewardCase{"NotRewarded", ScreenTest::Ad::NotRewarded, false},
                      RewardCase{"ShowFails", ScreenTest::Ad::ShowFails, false},
                      RewardCase{"NoneReady", ScreenTest::Ad::NoneReady, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The counter keeps rising past the last level while the levels repeat: of 8, two full rounds of
// three take 6, and the 2 left over names the level played.
TEST_F(ScreenTest, NextHidesThePopupsRaisesTheCounterAndLoadsThatLevel) {
  Int("CurrentLevel")->SetValue(7);
  Popup* popup = Popup::CreateAndShow("EndPopup");
  ASSERT_NE(popup, nullptr);
  UISignal::Send("UIEndGameListeners", "Next");
  EXPECT_TRUE(Popup::Visible().empty());
  EXPECT_EQ(Int("CurrentLevel")->GetValue(), 8);
  Frames(2);
  ASSERT_NE(game->CurrentLevel(), nullptr);
  EXPECT_EQ(game->CurrentLevel()->number, 2) << "counter 8 plays the second of three levels";
}

// Starts from level 2 and not from the default 1, so a reload that fell back to the first level
// would be noticed.
TEST_F(ScreenTest, TryAgainHidesThePopupsAndReloadsTheSameLevel) {
  Int("CurrentLevel")->SetValue(2);
  Popup::CreateAndShow("EndPopup");
  UISignal::Send("UIEndGameListeners", "TryAgain");
  EXPECT_TRUE(Popup::Visible().empty());
  Frames(2);
  EXPECT_EQ(Int("CurrentLevel")->GetValue(), 2);
  EXPECT_EQ(game->CurrentLevel()->number, 2);
}

// One win and what must be left of it. The case holds two bests, one in memory and one in the
// store, because the stored one counts only while the level has none loaded.
struct VictoryCase {
  const char* name;
  int counter;
  int stars;
  int best;    // in memory; -1: not loaded in this run
  int stored;  // in the save store before the win; -1: none
  int expectedBest;
  // Whether the win itself writes to the store. A key stored beforehand exists in either case.
  bool saved;
};

void PrintTo(const VictoryCase& c, std::ostream* os) {
  *os << c.name << ": level " << c.counter << ", " << c.stars << " stars";
}

class VictoryRules : public ScreenTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryRules, StoresTheRunsStarsOnlyWhenTheyBeatTheBest) {
  const VictoryCase& c = GetParam();
  Int("CurrentLevel")->SetValue(c.counter);
  Int("GameStars")->SetValue(c.stars);
  // Every level gets the same best, while the checks below look only at level 3.
  for (Level* l : db.All<Level>()) l->StarsGet = c.best;
  if (c.stored >= 0) SaveStore::Default().SaveInt("Level3", c.stored);
  UISignal::Send("UIEndGameListeners", "OnVictory");
  SaveStore::Default().Reload();
  // The key must exist if the win wrote it or the case had put it there. Its value is then the new
  // best after a write, or else the earlier stored number, unchanged.
  EXPECT_EQ(SaveStore::Default().HasKey("Level3"), c.saved || c.stored >= 0);
  if (c.saved || c.stored >= 0) {
    EXPECT_EQ(SaveStore::Default().LoadInt("Level3", 0), c.saved ? c.expectedBest : c.stored);
  }
  EXPECT_EQ(LevelNumbered(3)->StarsGet, c.expectedBest);
}

// The comparison is strict: 2 over 1 is saved, 2 over 2 is not. With -1 in memory the stored
// number decides, so 1 star under a stored 3 leaves 3 as the best. Counter 21 is a telling choice,
// as repeating three levels would land on level 3 (21 = 7 x 3); its best staying at -1 shows that
// a victory doesn't wrap the counter as play does.
INSTANTIATE_TEST_SUITE_P(
    Cases, VictoryRules,
    ::testing::Values(VictoryCase{"TwoStarsOverOne", 3, 2, 1, 1, 2, true},
                      VictoryCase{"TwoStarsEqualTwo", 3, 2, 2, 2, 2, false},
                      VictoryCase{"TwoStarsUnderThree", 3, 2, 3, 3, 3, false},
                      VictoryCase{"FirstWin", 3, 1, -1, -1, 1, true},
                      // Not loaded in this run: the stored best is read.
                      VictoryCase{"OneStarUnderStoredThree", 3, 1, -1, 3, 3, false},
                      VictoryCase{"ThreeStarsOverStoredTwo", 3, 3, -1, 2, 3, true},
                      // Past the last level asset nothing is stored.
                      VictoryCase{"PastTheLastLevel", 21, 3, -1, -1, -1, false}),
    ::test::ByName());

TEST_F(ScreenTest, RestartLevelSendsFailStopsTheRunAsksForAnInterstitialAndReloads) {
  Int("CurrentLevel")->SetValue(2);
  Frames(2);
  game->SetGameState(GameStateType::Run);
  // Clears what loading the level and starting the run may have reported, so the list below holds
  // the restart's event alone.
  services::Services().gameAnalytics.Recorder().Clear();
  UISignal::Send("UIGameListeners", "RestartLevel");
  // The run stops while the signal is handled, before the interstitial has been shown. The show is
  // counted only after Settle.
  EXPECT_EQ(game->GameState(), GameStateType::Draw);
  EXPECT_EQ(sdk::Mediation::InterstitialLocation(), "restart_level");
  EXPECT_EQ(Progressions(), (std::vector<std::string>{"3:Levels:Level2"}));
  Settle();
  EXPECT_EQ(AdShows("Interstitial"), 1);
  EXPECT_EQ(game->CurrentLevel()->number, 2);
  // Every restart reports the failure, whatever the level's outcome was.
  game->SetGameState(GameStateType::Win);
  UISignal::Send("UIGameListeners", "RestartLevel");
  EXPECT_EQ(Progressions().back(), "3:Levels:Level2");
}

TEST_F(ScreenTest, CloseGameplayClearsTheLevel) {
  Frames(2);
  // Makes sure the level was really built, since otherwise its absence at the end would say
  // nothing about closing.
  ASSERT_NE(world->FindByPath("/GameContent/Content"), nullptr);
  game->SetGameState(GameStateType::Run);
  UISignal::Send("UIGameListeners", "CloseGameplay");
  EXPECT_EQ(game->GameState(), GameStateType::Draw);
  // The state changes at once, but the level's objects are looked for only after a frame, which
  // lets their removal take effect.
  Frames(1);
  EXPECT_EQ(world->FindByPath("/GameContent/Content"), nullptr);
}

TEST_F(ScreenTest, UnlockRandomNeedsThreeHundredCoins) {
  // One coin below the price, the closest refusal. Both locked skins must stay locked, with no
  // popup and no event.
  Int("Coins")->SetValue(299);
  UISignal::Send("StoreListeners", "UnlockRandom");
  EXPECT_EQ(Int("Coins")->GetValue(), 299);
  EXPECT_EQ(Skins()->GetItemsByState(UISelectItemState::locked).size(), 2u);
  EXPECT_TRUE(Popup::Visible().empty());
  EXPECT_TRUE(CustomEvents().empty());
}

TEST_F(ScreenTest, UnlockRandomUnlocksOneLockedSkinShowsItAndSaves) {
  // Exactly the price: 300 is enough and leaves 0, so the limit is inclusive.
  Int("Coins")->SetValue(300);
  UISignal::Send("StoreListeners", "UnlockRandom");
  EXPECT_EQ(Int("Coins")->GetValue(), 0);
  auto unlocked = Skins()->GetItemsByState(UISelectItemState::unlocked);
  // Either locked skin may be the one drawn, so the test asks the group which it was and derives
  // the picture and the saved entry from it.
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(Skins()->GetSelectedItem(), Skin("SkinCat")) << "unlocked, not selected";
  auto* skin = dynamic_cast<PlayerSkin*>(unlocked[0]);
  EXPECT_EQ(db.Get<SpriteVariable>("NewSkinSprite")->GetValue(), skin->StoreImage->Name());
  ASSERT_EQ(Popup::Visible().size(), 1u);
  EXPECT_EQ(Popup::Visible()[0]->TemplateName(), "NewSkinPopup");
  EXPECT_EQ(CustomEvents(), (std::vector<std::string>{"UnlockRandom", "resource"}));
  // Reloaded so that the check depends on what was saved and not on values still held from the
  // purchase.
  SaveStore::Default().Reload();
  auto saved = SaveStore::Default().LoadIntMap(Skins()->SaveKey(), {});
  EXPECT_EQ(saved[skin->Name()], 1);
}

TEST_F(ScreenTest, UnlockRandomOfASkinWithoutAStorePictureClearsTheLastOne) {
  // Both locked skins lose their picture because the draw may pick either. The variable is preset
  // to another skin's picture, so leaving it alone would be noticed.
  Skin("SkinFrog")->StoreImage = nullptr;
  Skin("SkinOwl")->StoreImage = nullptr;
  db.Get<SpriteVariable>("NewSkinSprite")->SetValue("CatStore");
  Int("Coins")->SetValue(300);
  UISignal::Send("StoreListeners", "UnlockRandom");
  ASSERT_EQ(Skins()->GetItemsByState(UISelectItemState::unlocked).size(), 1u);
  EXPECT_EQ(db.Get<SpriteVariable>("NewSkinSprite")->GetValue(), "");
}

TEST_F(ScreenTest, UnlockRandomWithNoLockedSkinSpendsNothing) {
  Skin("SkinFrog")->SetState(UISelectItemState::unlocked);
  Skin("SkinOwl")->SetState(UISelectItemState::unlocked);
  // Enough for three purchases, so the coins can't be what stops this one: it is the lack of a
  // locked skin.
  Int("Coins")->SetValue(900);
  UISignal::Send("StoreListeners", "UnlockRandom");
  EXPECT_EQ(Int("Coins")->GetValue(), 900);
  EXPECT_TRUE(Popup::Visible().empty());
}

}  // namespace
}  // namespace ink::test
