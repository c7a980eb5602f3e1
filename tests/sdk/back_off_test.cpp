// The back-off reload: its waits, the counter and the hand-over from the timer thread. Suite
// names carry "BackOff" so CI runs them under ThreadSanitizer.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ad_fixture.h"
#include "sdk/mediation.h"

namespace sdk::test {
namespace {

using ink::services::LoadSettings;

class BackOffTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    AdsSettings().interstitialLoad.outcome = LoadSettings::Outcome::Error;
  }
};

TEST_F(BackOffTest, EveryFailedLoadWaitsTwiceAsLongUpToSixtyFourSeconds) {
  Start();
  for (int i = 0; i < 7; ++i) EndWaits();
  EXPECT_EQ(timer->Durations(),
            (std::vector<long long>{2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000}));
  EXPECT_EQ(Loads("Interstitial"), 8) << "no limit on the number of reloads";
}

TEST_F(BackOffTest, ASuccessfulLoadResetsTheCountSoTheNextFailureWaitsTwoSecondsAgain) {
  Start();
  EndWaits();
  EndWaits();
  EXPECT_EQ(timer->Durations().back(), 8000);
  AdsSettings().interstitialLoad.outcome = LoadSettings::Outcome::Ad;
  AdsSettings().interstitialLoad.next = {LoadSettings::Outcome::Ad, LoadSettings::Outcome::Error};
  EndWaits();
  ASSERT_TRUE(AdMob().Interstitial().IsAdAvaliable());
  Mediation::ShowInterstitialAd("end_game");  // closes, and the next load fails
  Settle(4);
  EXPECT_EQ(timer->Durations().back(), 2000);
}

TEST_F(BackOffTest, AWaitEndingWithAReadyAdLoadsNothing) {
  AdsSettings().interstitialLoad.outcome = LoadSettings::Outcome::Ad;
  AdsSettings().interstitialLoad.frames = 4;
  AddSdk();
  Settle(2);  // the start-up load is in flight
  Mediation::ShowInterstitialAd("end_game");
  ASSERT_EQ(timer->Durations(), (std::vector<long long>{2000}));
  Settle(4);
  ASSERT_TRUE(AdMob().Interstitial().IsAdAvaliable());
  EndWaits();
  EXPECT_EQ(Loads("Interstitial"), 1);
  EXPECT_FALSE(AdMob().Interstitial().ReloadScheduled());
}

TEST_F(BackOffTest, AWaitEndingWhileTheHeldAdCannotShowLoadsANewOne) {
  AdsSettings().interstitialLoad.outcome = LoadSettings::Outcome::Ad;
  Start();
  AdMob().Interstitial().HeldAd()->Expire();  // the service no longer allows it
  Mediation::ShowInterstitialAd("end_game");
  ASSERT_EQ(timer->Durations(), (std::vector<long long>{2000}));
  EndWaits();
  EXPECT_EQ(Loads("Interstitial"), 2);
  EXPECT_TRUE(AdMob().Interstitial().IsAdAvaliable());
}

TEST_F(BackOffTest, ARequestBetweenTheEndOfTheWaitAndTheDrainIsIgnored) {
  Start();
  timer->EndAll();  // posted; not drained yet
  EXPECT_TRUE(AdMob().Interstitial().ReloadScheduled());
  Mediation::ShowInterstitialAd("end_game");
  EXPECT_EQ(timer->Durations().size(), 1u);
  Settle(1);
  EXPECT_FALSE(AdMob().Interstitial().ReloadScheduled());
}

TEST_F(BackOffTest, AWaitEndingAfterTheSdkIsGoneDoesNothing) {
  Start();
  world->Destroy(&MorvelSDK::Instance()->Object());
  Settle(1);
  EXPECT_NO_FATAL_FAILURE(EndWaits());
  EXPECT_EQ(Loads("Interstitial"), 1);
}

// The real timer thread, with its time shortened: the rule stays 2^min(6, n) seconds.
class BackOffThreadTest : public AdsTest {};

TEST_F(BackOffThreadTest, TheRealTimerEndsTheWaitOnItsThreadAndTheReloadRunsOnTheMainThread) {
  Services().timer = std::make_unique<ink::services::ThreadTimer>(0.0005);
  AdsSettings().interstitialLoad.next = {LoadSettings::Outcome::Error,
                                         LoadSettings::Outcome::Error};
  Start();
  // Frames until the third load answered (two waits of 2 and 4 "seconds" lie between).
  for (int i = 0; i < 20000 && !AdMob().Interstitial().IsAdAvaliable(); ++i) {
    Settle(1);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  EXPECT_TRUE(AdMob().Interstitial().IsAdAvaliable());
  EXPECT_EQ(Loads("Interstitial"), 3);
  EXPECT_EQ(AdMob().Interstitial().RetryAttempt(), 0);
}

}  // namespace
}  // namespace sdk::test
