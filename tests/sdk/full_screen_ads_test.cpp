// The interstitial and rewarded controllers: states, callbacks and revenue reports.

#include <gtest/gtest.h>

#include "ad_fixture.h"
#include "sdk/mediation.h"

namespace sdk::test {
namespace {

using ink::services::LoadSettings;
using ink::services::ShowSettings;

// Adds nothing to AdsTest; the separate type only gives these tests their own suite name.
class InterstitialTest : public AdsTest {};

TEST_F(InterstitialTest, AShownAdClosesRunsTheFinishedCallbackThenLoadsTheNext) {
  Start();
  ASSERT_TRUE(AdMob().Interstitial().IsAdAvaliable());
  // Starts at -1 so that a callback that did not run cannot be mistaken for one that saw no loads.
  // The start-up load is number 1, so reading 1 inside the callback and 2 afterwards fixes the
  // order.
  int loadsAtFinish = -1, failed = 0;
  Mediation::ShowInterstitialAd(
      "end_game", [&] { loadsAtFinish = Loads("Interstitial"); }, [&] { ++failed; });
  Settle(3);
  EXPECT_EQ(loadsAtFinish, 1) << "the finished callback runs before the next load starts";
  EXPECT_EQ(Loads("Interstitial"), 2);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(AdMob().Interstitial().IsAdAvaliable());
  ASSERT_EQ(Revenue().size(), 1u);
  EXPECT_EQ(Revenue()[0].Text("type"), "Interstitial");
  EXPECT_EQ(Revenue()[0].Text("location"), "end_game");
  EXPECT_EQ(Revenue()[0].Text("adId"), "inter-unit");
  EXPECT_EQ(Revenue()[0].Text("provider"), "SimulatedNetwork");
}

// The failed start-up load has already begun a wait of 2000 ms and set the counter to 1. The
// request is refused during the call, and because that wait is still running it adds neither a
// second wait nor a second attempt.
TEST_F(InterstitialTest, WithoutAReadyAdTheFailureRunsAtOnceAndABackOffStarts) {
  AdsSettings().interstitialLoad.outcome = LoadSettings::Outcome::Error;
  Start();
  EXPECT_TRUE(
      log.Has(ink::LogLevel::Error,
              "Interstitial ad failed to load an ad with error : Code: 3, Message: No fill."));
  EXPECT_EQ(timer->Durations(), (std::vector<long long>{2000}));
  // Drops the load error, so that the checks below see only what the request logs.
  log.Clear();
  int failed = 0;
  Mediation::ShowInterstitialAd("end_game", nullptr, [&] { ++failed; });
  EXPECT_EQ(failed, 1) << "during the call";
  EXPECT_TRUE(log.Has(ink::LogLevel::Error, "Interstitial ad is not ready yet."));
  EXPECT_EQ(timer->Durations().size(), 1u) << "a wait runs: the counter does not move";
  EXPECT_EQ(AdMob().Interstitial().RetryAttempt(), 1);
  // The location is stored even though the request was refused.
  EXPECT_EQ(Mediation::InterstitialLocation(), "end_game");
}

TEST_F(InterstitialTest, AnAdThatFailsToShowRunsTheFailureBacksOffAndStaysHeld) {
  AdsSettings().interstitialShow.outcome = ShowSettings::Outcome::Fail;
  Start();
  int failed = 0, finished = 0;
  Mediation::ShowInterstitialAd(
      "end_game", [&] { ++finished; }, [&] { ++failed; });
  // The show is accepted by the call and fails later, so the callback has not run yet at this
  // point, unlike in the case without a ready ad.
  EXPECT_EQ(failed, 0);
  Settle(2);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  // The failed ad is not thrown away at once. It stays held until the wait ends and a new load
  // replaces it, which brings the load count from 1 to 2.
  EXPECT_NE(AdMob().Interstitial().HeldAd(), nullptr);
  EXPECT_EQ(timer->Durations(), (std::vector<long long>{2000}));
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 0) << "no line for a failed show";
  EndWaits();
  EXPECT_EQ(Loads("Interstitial"), 2) << "the shown ad cannot show again, so the wait loads";
}

// With Stay the ad remains open until the test closes it. The second request cannot show, so its
// failure callback runs at once, yet its callbacks have already replaced those of the first. The
// close then runs "second finished", and "first finished" is lost.
TEST_F(InterstitialTest, ASecondRequestWhileTheFirstIsOnScreenOwnsTheClose) {
  AdsSettings().interstitialShow.outcome = ShowSettings::Outcome::Stay;
  Start();
  std::vector<std::string> ran;
  Mediation::ShowInterstitialAd(
      "end_game", [&] { ran.push_back("first finished"); }, nullptr);
  Mediation::ShowInterstitialAd(
      "restart_level", [&] { ran.push_back("second finished"); },
      [&] { ran.push_back("second failed"); });
  Services().ads.LastAd(ink::services::AdFormat::Interstitial)->ReportClosed();
  EXPECT_EQ(ran, (std::vector<std::string>{"second failed", "second finished"}));
}

// The start-up wait is ended first, so the request would be free to start a new one. Its failure
// callback throws before the "not ready" line is logged, which shows that the callback runs ahead
// of the log line and the back-off. The exception ends in the facade's guard.
TEST_F(InterstitialTest, AFailingFailureCallbackSkipsTheBackOffAndReachesTheFacadeGuard) {
  AdsSettings().interstitialLoad.outcome = LoadSettings::Outcome::Neither;
  Start();
  EXPECT_TRUE(
      log.Has(ink::LogLevel::Error,
              "Unexpected error: Interstitial load event fired with null ad and null error."));
  timer->EndAll();  // the start-up load's wait
  log.Clear();
  Mediation::ShowInterstitialAd("end_game", nullptr, [] { throw std::runtime_error("callback"); });
  EXPECT_TRUE(log.Has(ink::LogLevel::Error, "Mediation error: callback"));
  EXPECT_FALSE(log.Contains("not ready"));
}

TEST_F(InterstitialTest, APaidEventCarriesTheLatestRequestsLocation) {
  // The long load keeps the ad unready for the first request, while Stay keeps the shown ad open
  // for the payment reported by hand.
  AdsSettings().interstitialLoad.frames = 4;
  AdsSettings().interstitialShow.outcome = ShowSettings::Outcome::Stay;
  AddSdk();
  Settle(2);
  Mediation::ShowInterstitialAd("end_game");  // not loaded yet: refused
  Settle(4);
  Mediation::ShowInterstitialAd("restart_level");
  Services().ads.LastAd(ink::services::AdFormat::Interstitial)->ReportPaid({10});
  ASSERT_EQ(Revenue().size(), 1u);
  // Two requests were made for this one ad: the refused one stored "end_game", the accepted one
  // overwrote it. The location is read when the payment arrives, not when the ad was loaded.
  EXPECT_EQ(Revenue()[0].Text("location"), "restart_level");
}

class RewardedTest : public AdsTest {};

TEST_F(RewardedTest, TheRewardRunsBeforeTheCloseAndTheNextAdLoads) {
  Start();
  int rewarded = 0;
  // No failure callback is passed, so an ordinary show must work without one.
  Mediation::ShowRewardedVideoAd("more_50_coins", [&] { ++rewarded; });
  Settle(3);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(Loads("Rewarded"), 2);
  ASSERT_EQ(Revenue().size(), 1u);
  EXPECT_EQ(Revenue()[0].Text("type"), "Reward");
  EXPECT_EQ(Revenue()[0].Text("location"), "more_50_coins");
}

TEST_F(RewardedTest, ClosedWithoutTheRewardRunsNothingAndLoadsTheNext) {
  // The user closes the ad early in this case. That counts neither as a reward nor as a failure,
  // so a caller waiting for one of the two callbacks hears nothing.
  AdsSettings().rewardedShow.reward = ShowSettings::RewardTiming::Never;
  Start();
  int rewarded = 0, failed = 0;
  Mediation::ShowRewardedVideoAd(
      "show_tip", [&] { ++rewarded; }, [&] { ++failed; });
  Settle(3);
  // Both counters only grow, so a sum of zero means that neither callback ran.
  EXPECT_EQ(rewarded + failed, 0);
  EXPECT_EQ(Loads("Rewarded"), 2);
}

TEST_F(RewardedTest, ARewardReportedAfterTheCloseStillRunsItsRequestsCallbackOnce) {
  // The close comes first and starts the next load, and the reward follows. The callback must
  // therefore survive the close and the new load, and still belong to the request whose ad was
  // watched.
  AdsSettings().rewardedShow.reward = ShowSettings::RewardTiming::AfterClose;
  Start();
  int rewarded = 0;
  Mediation::ShowRewardedVideoAd("skip_level", [&] { ++rewarded; });
  Settle(2);
  EXPECT_EQ(Loads("Rewarded"), 2) << "closed: the next ad is loading";
  Settle(3);
  EXPECT_EQ(rewarded, 1);
}

// Two failures meet here. The refused request starts the 2000 ms wait and sets the counter to 1;
// then the load in flight fails too. That error is logged, but with a wait already running the
// list of durations keeps one entry and the counter stays at 1.
TEST_F(RewardedTest, ALoadErrorWhileAWaitRunsIsLoggedWithoutASecondWait) {
  AdsSettings().rewardedLoad.outcome = LoadSettings::Outcome::Error;
  AdsSettings().rewardedLoad.frames = 4;
  AddSdk();
  Settle(2);  // started; the rewarded load is in flight
  int failed = 0;
  Mediation::ShowRewardedVideoAd("more_50_coins", nullptr, [&] { ++failed; });
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(log.Has(ink::LogLevel::Error, "Rewarded ad is not ready yet."));
  Settle(4);
  EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : "));
  EXPECT_EQ(timer->Durations(), (std::vector<long long>{2000}));
  EXPECT_EQ(AdMob().Rewarded().RetryAttempt(), 1);
  // Changed before the wait ends, since the retry reads the outcome anew. The settling time of 6
  // covers the 4 frames that this load takes.
  AdsSettings().rewardedLoad.outcome = LoadSettings::Outcome::Ad;
  EndWaits(6);
  EXPECT_EQ(Loads("Rewarded"), 2);
  EXPECT_TRUE(AdMob().Rewarded().IsAdAvaliable());
  EXPECT_EQ(AdMob().Rewarded().RetryAttempt(), 0) << "a successful load resets the counter";
}

class RevenueTest : public AdsTest {};

// The two requests store a location for each kind, and the reports are then made directly with
// chosen names. "Rewarded" and "Banner" are matched exactly; "rewarded" matches neither and falls
// through to the interstitial type with the interstitial location.
TEST_F(RevenueTest, EachKindNameGivesItsTypeAndLocation) {
  Start();
  Mediation::ShowRewardedVideoAd("show_tip");
  Mediation::ShowInterstitialAd("end_game");
  Settle(3);
  // Drops the revenue events of the two real shows, so that the four direct reports are at index 0
  // to 3.
  Services().byteBrew.Recorder().Clear();
  ink::services::ResponseInfo info{"r", ink::services::AdapterResponseInfo{"Net"}};
  AdMobMediation::OnAdRevenuePaidEvent("u1", {}, "Rewarded", info);
  AdMobMediation::OnAdRevenuePaidEvent("u2", {}, "Banner", info);
  AdMobMediation::OnAdRevenuePaidEvent("u3", {}, "rewarded", info);
  AdMobMediation::OnAdRevenuePaidEvent("u4", {}, "Interstitial", {});
  auto r = Revenue();
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0].Text("type") + " " + r[0].Text("location"), "Reward show_tip");
  EXPECT_EQ(r[1].Text("type") + " " + r[1].Text("location"), "Banner none");
  EXPECT_EQ(r[2].Text("type") + " " + r[2].Text("location"), "Interstitial end_game")
      << "names are compared exactly";
  EXPECT_EQ(r[3].Text("provider"), "") << "no adapter information: no provider";
  EXPECT_EQ(r[1].Text("adId"), "u2");
  EXPECT_EQ(r[1].Text("provider"), "Net");
}

TEST_F(RevenueTest, WhenTheAdsStartUpReportsLastTheOpenEventsGoOutBeforeTheFirstLoad) {
  // Ten frames make the ads service the last to report, so its report is the one that completes
  // the SDK's start-up. The 14 passed to Start leave room for what follows.
  AdsSettings().initFrames = 10;
  Start(14);
  auto opens = Services().gameAnalytics.Recorder().Calls("NewDesignEvent");
  auto loads = AdsCalls().Calls("Load");
  ASSERT_FALSE(opens.empty());
  ASSERT_FALSE(loads.empty());
  // The sequence numbers are compared across two services' recorders. Comparing the last open
  // event with the first load shows that every open event went out earlier, so the mediation
  // reports its start-up before it loads.
  EXPECT_LT(opens.back().seq, loads.front().seq);
  EXPECT_TRUE(AdMob().IsInitialized());
}

// The two flags have opposite senses: above the age false gives the under-age tag True, and true
// gives False. Nothing settles in between, so the tag is set during the call and does not wait for
// the ads start-up.
TEST_F(RevenueTest, TheAgeConsentBecomesTheOppositeUnderAgeTagAtOnce) {
  AddSdk();  // before the ads start-up
  AdMob().SetUserIsAboveRequiredAge(false);
  EXPECT_EQ(Services().ads.GetRequestConfiguration().tagForUnderAgeOfConsent,
            ink::services::ConsentTag::True);
  AdMob().SetUserIsAboveRequiredAge(true);
  EXPECT_EQ(Services().ads.GetRequestConfiguration().tagForUnderAgeOfConsent,
            ink::services::ConsentTag::False);
}

TEST_F(RevenueTest, MainThreadDeliveryIsAskedForBeforeTheStartUp) {
  Start();
  auto calls = AdsCalls().Calls();
  // Guards the access to index 2 below.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].op, "SetRaiseAdEventsOnMainThread");
  EXPECT_EQ(calls[2].op, "Initialize");
}

}  // namespace
}  // namespace sdk::test
