// The level controller: building a level a frame after clearing, the tip, the countdown and its
// timeline, the win and the loss, the end sequence on the game screen, the interstitial rule and
// the review prompt of level 5.

#include "game/game_content.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/services/service_clients.h"
#include "engine/ui/popup.h"
#include "framework/data_getter.h"
#include "game/support/level_fixture.h"
#include "game/support/recording_sdk.h"
#include "sdk/firebase_init.h"
#include "sdk/remote_values.h"
#include "support/case_name.h"
#include "support/interstitial_cases.h"

namespace ink {
namespace {

class GameContentTest : public test::LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    sdk = test::InstallRecordingSdk();
  }
  /// Builds the scene with assets numbered 1..3 and runs the build frame.
  void Play(int counter, std::vector<int> numbers = {1, 2, 3}) {
    LevelAssets(numbers);
    Scene(counter);
    Frames(2);
  }
  /// The values "GameCountdown" took, with the game time of each change.
  void WatchCountdown() {
    Var("GameCountdown")->Subscribe([this] {
      countdown.push_back({Var("GameCountdown")->GetValue(), world->GetTime().time});
    });
  }
  test::RecordingPlugin* sdk = nullptr;
  std::vector<std::pair<int, double>> countdown;
};

TEST_F(GameContentTest, CounterOneBuildsTheFirstLevelWithItsTipAFrameLater) {
  LevelAssets({3, 1, 2});
  Scene(1);
  Frames(1);  // start: cleared, build pending
  EXPECT_TRUE(ChildNames().empty());
  EXPECT_TRUE(Find("/TipButton")->ActiveSelf());
  Frames(1);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Drawer", "Level 1_Tip", "Content2"}));
  EXPECT_EQ(content->CurrentLevel()->number, 1);
  EXPECT_EQ(Count("Gameplay/OnTipShowed"), 1);
  EXPECT_EQ(sdk->events, std::vector<std::string>{"Start Levels Level1"});
  EXPECT_EQ(content->GameState(), GameStateType::Draw);
}

TEST_F(GameContentTest, PastTheLastAssetTheLevelsRepeatWithoutATip) {
  Play(4);
  EXPECT_EQ(content->CurrentLevel()->number, 1);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Drawer", "Content1"}));
  EXPECT_EQ(Count("Gameplay/OnTipShowed"), 0);
  EXPECT_EQ(sdk->events, std::vector<std::string>{"Start Levels Level4"});
  // The events name the counter, the interstitial rule the asset: number 1 asks for no ad.
  content->RunGame();
  Seconds(6);
  EXPECT_EQ(sdk->events,
            (std::vector<std::string>{"Start Levels Level4", "Complete Levels Level4"}));
  EXPECT_TRUE(sdk->interstitials.empty());
}

TEST_F(GameContentTest, ReloadingClearsTheOldLevelBeforeTheNewOneIsBuilt) {
  Play(2);
  SceneObject* oldContent = Find("/GameContent/Content2");
  ASSERT_NE(oldContent, nullptr);
  Ref<SceneObject> old = oldContent;
  Var("CurrentLevel")->SetValue(3);
  content->LoadLevel();
  content->LoadLevel();  // twice in a frame: the level is still built once
  Frames(1);
  EXPECT_FALSE(old);
  Frames(1);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Drawer", "Content3"}));
}

TEST_F(GameContentTest, TheCountdownFollowsItsTimelineAndWinsAtZero) {
  Play(2);
  WatchCountdown();
  // What the win's listeners see: the tick's effects come before the animation and the 0.
  int shownAtOnWin = -1, shownAtWinGame = -1;
  bool animatingAtWinGame = true;
  int observer = UISignalStream::AddSentObserver([&](const UISignal& s) {
    if (s.name == "OnWin") shownAtOnWin = Var("GameCountdown")->GetValue();
  });
  Var("WinGames")->Subscribe([&] {
    shownAtWinGame = Var("GameCountdown")->GetValue();
    animatingAtWinGame = Find("/Victory")->ActiveSelf();
  });
  double start = world->GetTime().time;
  content->RunGame();
  EXPECT_EQ(content->GameState(), GameStateType::Run);
  EXPECT_TRUE(Find("/Clock")->ActiveSelf());
  EXPECT_EQ(Count("Gameplay/OnEndDraw"), 1);
  Seconds(4.9);
  EXPECT_EQ(Count("Gameplay/OnWin"), 0);
  Seconds(0.2);
  EXPECT_EQ(content->GameState(), GameStateType::Win);
  EXPECT_EQ(Count("Gameplay/OnWin"), 1);
  EXPECT_TRUE(Flag("IsVictory")->GetValue());
  EXPECT_EQ(Var("WinGames")->GetValue(), 1);
  EXPECT_FALSE(Find("/Clock")->ActiveSelf());
  EXPECT_TRUE(Find("/Victory")->ActiveSelf());
  EXPECT_EQ(shownAtOnWin, 1);
  EXPECT_EQ(shownAtWinGame, 1);
  EXPECT_FALSE(animatingAtWinGame);
  EXPECT_EQ(Var("GameCountdown")->GetValue(), 0);
  UISignalStream::RemoveSentObserver(observer);
  Seconds(2);
  ASSERT_EQ(countdown.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(countdown[i].first, 5 - i);
    EXPECT_GE(countdown[i].second - start, i - 1e-6);
    EXPECT_LT(countdown[i].second - start, i + 0.05);
  }
  content->Lose();  // too late: the level is won
  EXPECT_EQ(content->GameState(), GameStateType::Win);
  EXPECT_EQ(Count("Gameplay/OnLose"), 0);
}

TEST_F(GameContentTest, TheEndSequenceShowsTheEndScreen800MsLaterOnTheGameScreen) {
  Play(4, {1, 2, 3, 4});
  content->RunGame();
  Seconds(5.05);
  EXPECT_EQ(Count("Gameplay/OnShowEndGame"), 0);
  Seconds(0.8);
  EXPECT_EQ(Count("Gameplay/OnShowEndGame"), 1);
  EXPECT_EQ(sdk->events,
            (std::vector<std::string>{"Start Levels Level4", "Complete Levels Level4"}));
  EXPECT_EQ(Var("WinPopups")->GetValue(), 1);
  EXPECT_EQ(sdk->interstitials, std::vector<std::string>{"end_game"});
  ASSERT_EQ(Popup::Visible().size(), 1u);
  EXPECT_EQ(Popup::Visible()[0]->TemplateName(), "EndGame");
}

TEST_F(GameContentTest, ALossAtTwoAndAHalfSecondsStopsTheCountdownAtThree) {
  Play(2);
  content->RunGame();
  Seconds(2.5);
  content->Lose();
  EXPECT_EQ(content->GameState(), GameStateType::Loose);
  EXPECT_EQ(Count("Gameplay/OnLose"), 1);
  EXPECT_FALSE(Flag("IsVictory")->GetValue());
  EXPECT_TRUE(Find("/Loose")->ActiveSelf());
  Seconds(4);
  EXPECT_EQ(Var("GameCountdown")->GetValue(), 3);
  EXPECT_EQ(Var("WinGames")->GetValue(), 0);
  EXPECT_EQ(Var("LoosePopups")->GetValue(), 1);
  EXPECT_EQ(sdk->events.back(), "Fail Levels Level2");
  EXPECT_TRUE(sdk->interstitials.empty());  // asset number 2 is below the first ad level
}

TEST_F(GameContentTest, LosingOnlyCountsWhileRunning) {
  Play(1);
  content->Lose();
  EXPECT_EQ(content->GameState(), GameStateType::Draw);
  EXPECT_EQ(Count("Gameplay/OnLose"), 0);
}

TEST_F(GameContentTest, LeavingTheGameScreenWithinTheEndPauseShowsNothing) {
  Play(5, {1, 2, 3, 4, 5});
  content->RunGame();
  Seconds(2);
  content->Lose();
  world->FindFirst<ScreenFlowGraph>()->GoTo("Menu");
  Seconds(2);
  EXPECT_EQ(Count("Gameplay/OnShowEndGame"), 0);
  EXPECT_EQ(Var("LoosePopups")->GetValue(), 0);
  EXPECT_TRUE(sdk->interstitials.empty());
  EXPECT_TRUE(Popup::Visible().empty());
  EXPECT_EQ(sdk->events.size(), 1u);
}

// A countdown belongs to its level: a level reloaded and released again within one tick must
// win five seconds after its own release, not at the old countdown's zero.
TEST_F(GameContentTest, AReloadedLevelIsNotWonByTheCountdownOfTheLevelBefore) {
  Play(2);
  content->RunGame();
  Seconds(0.5);
  content->LoadLevel();
  Frames(2);
  content->RunGame();
  double second = world->GetTime().time;
  Seconds(4.8);
  EXPECT_EQ(content->GameState(), GameStateType::Run);
  EXPECT_EQ(Count("Gameplay/OnWin"), 0);
  Seconds(0.3);
  EXPECT_EQ(Count("Gameplay/OnWin"), 1);
  EXPECT_GE(world->GetTime().time - second, 5.0);
}

// Likewise an end sequence whose level was restarted within its pause shows no end screen.
TEST_F(GameContentTest, ARestartDuringTheEndPauseShowsNoEndScreen) {
  Play(2);
  content->RunGame();
  Seconds(1);
  content->Lose();
  Seconds(0.3);
  content->LoadLevel();
  Seconds(1);
  EXPECT_EQ(Count("Gameplay/OnShowEndGame"), 0);
  EXPECT_TRUE(Popup::Visible().empty());
}

class InterstitialRuleTest : public GameContentTest,
                             public ::testing::WithParamInterface<::test::InterstitialCase> {
 protected:
  /// The remote-services start-up completed with these two values as its defaults, so the
  /// rule reads them instead of the built-in ones.
  void RemoteValuesStarted(long long startAdsLevel, long long adsEachXLevels) {
    auto recording = std::make_unique<test::RecordingPlugin>();
    auto init = std::make_unique<sdk::FirebaseInit>();
    sdk = recording.get();
    sdk::FirebaseInit* started = init.get();
    std::vector<std::unique_ptr<sdk::IMorvelSDKPlugin>> plugins;
    plugins.push_back(std::move(recording));
    plugins.push_back(std::move(init));
    sdk::MorvelSDK::Instance()->_morvelSDKs = std::make_unique<sdk::MorvelSDKs>(std::move(plugins));
    world->CreateObject("Remote")->AddComponent<sdk::FirebaseRemoteConfigSettings>()->longValues = {
        {"start_ads_level", startAdsLevel}, {"ads_each_x_levels", adsEachXLevels}};
    started->Initialize({});
    for (int i = 0; i < 12 && !started->IsInitialized(); ++i) {
      services::Services().Join();
      Frames(1);
    }
    ASSERT_TRUE(started->IsInitialized());
  }
};

// The asset's number decides, not the counter; a step of 0 asks for no ad (and must not divide
// by it). A start-up that never ends here leaves the built-in values in force.
TEST_P(InterstitialRuleTest, TheRemoteValuesDecide) {
  const ::test::InterstitialCase& c = GetParam();
  if (!c.lateStartUp) RemoteValuesStarted(c.startAdsLevel, c.adsEachXLevels);
  Play(1, {c.level});
  content->RunGame();
  Seconds(6);
  EXPECT_EQ(Count("Gameplay/OnShowEndGame"), 1);
  EXPECT_EQ(sdk->interstitials.size(), c.asked ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialRuleTest,
                         ::testing::ValuesIn(::test::kInterstitialCases), ::test::ByName{});

TEST_F(GameContentTest, LevelFiveStartsTheReviewPromptOnEveryLoad) {
  Play(5, {1, 2, 3, 4, 5});
  EXPECT_TRUE(log.Has(LogLevel::Info, "[GameContent] Show rate us"));
  EXPECT_TRUE(Flag("IsRateUsShowed")->GetValue());
  Frames(10);
  int requests = services::ReviewService::Get().Count("request");
  EXPECT_GE(requests, 1);
  EXPECT_EQ(services::ReviewService::Get().Count("launch"), 1);
  content->LoadLevel();
  Frames(10);
  EXPECT_EQ(services::ReviewService::Get().Count("launch"), 2);
}

TEST_F(GameContentTest, WithoutLevelAssetsTheBuildFailsLoudlyAndLeavesOnlyTheDrawer) {
  Play(1, {});
  EXPECT_EQ(ChildNames(), std::vector<std::string>{"Drawer"});
  EXPECT_TRUE(log.Contains("no level for counter 1"));
  EXPECT_EQ(content->CurrentLevel(), nullptr);
}

TEST_F(GameContentTest, ACounterBelowOneBuildsNoLevelAndSaysSo) {
  Play(0);
  EXPECT_EQ(ChildNames(), std::vector<std::string>{"Drawer"});
  EXPECT_TRUE(log.Contains("no level for counter 0"));
  EXPECT_EQ(sdk->events, std::vector<std::string>{"Start Levels Level0"});
}

TEST_F(GameContentTest, ALevelWithoutATipTemplateShowsNoTipAndSendsNothing) {
  LevelAssets({}, R"({"name": "Level 1", "type": "Level",
                      "fields": {"number": 1, "LevelTemplate": "Content1"}},)");
  levelNames.push_back("Level 1");
  Scene(1);
  Frames(2);
  EXPECT_TRUE(log.Contains("no TipTemplate"));
  EXPECT_EQ(Count("Gameplay/OnTipShowed"), 0);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Drawer", "Content1"}));
  content->ShowTip(false);  // the tip reward: still nothing to show, nothing recorded
  EXPECT_EQ(Count("Gameplay/OnTipShowed"), 0);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Drawer", "Content1"}));
}

TEST_F(GameContentTest, ACountdownWithoutItsVariableEndsLoudlyAndTheStateStays) {
  Play(2);
  std::erase_if(DataGetter::Instance()->GettableItems,
                [](const GettableItem& i) { return i.key == "GameCountdown"; });
  content->RunGame();
  Seconds(7);
  EXPECT_TRUE(log.Contains("GameCountdown"));
  EXPECT_EQ(content->GameState(), GameStateType::Run);
  EXPECT_EQ(Count("Gameplay/OnWin"), 0);
  content->Lose();  // the level can still be lost
  EXPECT_EQ(content->GameState(), GameStateType::Loose);
}

// The counter's arithmetic is 32-bit: below the smallest counter it wraps to the largest,
// whose remainder picks a real asset (2147483647 mod 3 = 1, the second).
TEST_F(GameContentTest, TheSmallestCounterWrapsToAnAssetInsteadOfOverflowing) {
  Play(std::numeric_limits<int>::min());
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Drawer", "Content2"}));
  EXPECT_EQ(content->CurrentLevel()->number, 2);
}

TEST_F(GameContentTest, LevelsWithTheSameNumberAreBothKept) {
  Play(1, {2, 1, 2});
  ASSERT_EQ(content->Levels().size(), 3u);
  EXPECT_EQ(content->Levels()[0]->number, 1);
  EXPECT_EQ(content->Levels()[1]->number, 2);
  EXPECT_EQ(content->Levels()[2]->number, 2);
}

TEST_F(GameContentTest, ATapReshowsAHiddenTipButNeverCreatesOne) {
  Play(1);
  content->DeactiveTip();
  EXPECT_FALSE(Find("/GameContent/Level 1_Tip")->ActiveSelf());
  content->ShowTip(true);
  EXPECT_TRUE(Find("/GameContent/Level 1_Tip")->ActiveSelf());
  EXPECT_EQ(Count("Gameplay/OnTipShowed"), 1);

  Var("CurrentLevel")->SetValue(2);
  content->LoadLevel();
  Frames(2);
  content->ShowTip(true);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Drawer", "Content2"}));
  content->ShowTip(false);  // the tip reward creates it
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Drawer", "Content2", "Level 2_Tip"}));
}

}  // namespace
}  // namespace ink
