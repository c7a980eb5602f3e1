// The ads facade's locations and guard, and the consent fan-out's order and missing guard.

#include "sdk/mediation.h"

#include <gtest/gtest.h>

#include "fake_plugins.h"
#include "sdk/gdpr.h"
#include "sdk/sdk_scriptables.h"
#include "sdk_fixture.h"

namespace sdk::test {
namespace {

class MediationTest : public SdkTest {
 protected:
  // Creates the SDK and replaces its registry without running a frame, so the plug-ins are called
  // without having been started.
  void WithPlugins(std::vector<std::unique_ptr<IMorvelSDKPlugin>> plugins) {
    UseRegistry(world->CreateObject("SDK")->AddComponent<MorvelSDK>(), std::move(plugins));
  }
  Journal journal;
};

TEST_F(MediationTest, EachKindKeepsTheLocationOfItsLatestRequest) {
  // These are the values before any request has been made.
  EXPECT_EQ(Mediation::InterstitialLocation(), "interstitialLocation");
  EXPECT_EQ(Mediation::RewardedLocation(), "rewardedLocation");
  WithPlugins(Plugins(std::make_unique<FakeMediation>(journal, "M")));
  // The fake does not override this method and so uses the inherited one; the location comes from
  // the facade, not from the plug-in.
  Mediation::ShowRewardedVideoAd("show_tip");
  Mediation::ShowInterstitialAd("restart_level");
  EXPECT_EQ(Mediation::RewardedLocation(), "show_tip");
  EXPECT_EQ(Mediation::InterstitialLocation(), "restart_level");
}

// One guard surrounds the whole fan-out rather than each plug-in. "Bad" throws before it journals
// and "Good" is not reached, hence the empty journal and the single error.
TEST_F(MediationTest, AFailingPluginIsLoggedOnceAndTheLaterOnesAreSkipped) {
  WithPlugins(Plugins(std::make_unique<FakeMediation>(journal, "Bad", true),
                      std::make_unique<FakeMediation>(journal, "Good")));
  EXPECT_NO_THROW(Mediation::ShowInterstitialAd("end_game"));
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(log.Has(ink::LogLevel::Error, "Mediation error: Bad failed on interstitial"));
  EXPECT_EQ(Mediation::InterstitialLocation(), "end_game") << "stored before the fan-out";
}

// The fake runs the failure callback inside the call, so the exception passes through the plug-in
// and reaches the same guard as a failure of the plug-in itself.
TEST_F(MediationTest, AFailureCallbackThatThrowsDuringTheCallIsCaughtByTheGuard) {
  WithPlugins(Plugins(std::make_unique<FakeMediation>(journal, "M")));
  Mediation::ShowInterstitialAd("end_game", nullptr, [] { throw std::runtime_error("cb"); });
  EXPECT_TRUE(log.Has(ink::LogLevel::Error, "Mediation error: cb"));
}

// With no mediation plug-in there is nobody to call the failure callback. A caller must not rely
// on hearing back.
TEST_F(MediationTest, ARegistryWithoutMediationDoesNothingAndLogsNothing) {
  WithPlugins(Plugins(std::make_unique<FakeAnalytics>(journal, "A")));
  bool failed = false;
  Mediation::ShowInterstitialAd("end_game", nullptr, [&] { failed = true; });
  EXPECT_FALSE(failed);
  EXPECT_TRUE(log.Lines().empty());
}

class GdprTest : public MediationTest {};

// "M" is registered first but is reached last: the fan-out goes by kind, and registry order counts
// only within a kind. The first setter has reached every plug-in before the second one starts.
TEST_F(GdprTest, EachSetterReachesTheAnalyticsPluginsThenTheMediationOnes) {
  WithPlugins(Plugins(std::make_unique<FakeMediation>(journal, "M"),
                      std::make_unique<FakeAnalytics>(journal, "A1"),
                      std::make_unique<FakeAnalytics>(journal, "A2")));
  GDPR::SetAnalyticsTrackingConsentGranted(true);
  GDPR::SetUserIsAboveRequiredAge(false);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"A1 tracking 1", "A2 tracking 1", "M tracking 1", "A1 age 0",
                                      "A2 age 0", "M age 0"}));
}

// The prefix "age" makes A1 fail on "age 1". Consent calls have no guard like the one around the
// ads requests, so the exception ends the fan-out and reaches the caller; A2 and M do not learn of
// the choice.
TEST_F(GdprTest, AFailingAnalyticsPluginSkipsTheRestAndTheCallerSeesTheFailure) {
  WithPlugins(Plugins(std::make_unique<FakeAnalytics>(journal, "A1", "age"),
                      std::make_unique<FakeAnalytics>(journal, "A2"),
                      std::make_unique<FakeMediation>(journal, "M")));
  EXPECT_THROW(GDPR::SetUserIsAboveRequiredAge(true), std::runtime_error);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(log.Lines().empty()) << "nothing is logged";
}

TEST_F(GdprTest, WithTheFixedRegistryTheAdsServiceGetsTheUnderAgeTag) {
  AddSdk();
  GDPRScriptable asset;
  // Goes through the asset's method by its name and ends in the same fan-out as a direct call.
  EXPECT_TRUE(ink::CallMethod(asset, "SetUserIsAboveRequiredAge", false));
  EXPECT_EQ(Services().ads.GetRequestConfiguration().tagForUnderAgeOfConsent,
            ink::services::ConsentTag::True);
  // No frame has run, so a recorded call could only come from the setter itself.
  EXPECT_EQ(Services().gameAnalytics.Recorder().Calls().size(), 0u) << "no analytics reaction";
  EXPECT_EQ(Services().byteBrew.Recorder().Calls().size(), 0u);
  GDPR::SetTermsAndConditionsAcceptance(true);
  GDPR::SetTailoredAdsConsentGranted(false);
  // Still one: the two later setters do not touch the ads configuration, so the count stays at
  // that of the age setter.
  EXPECT_EQ(Services().ads.Recorder().Count("SetRequestConfiguration"), 1);
  EXPECT_TRUE(log.Lines().empty());
}

// The choice reaches two services at once, while Firebase needs the remote services to be up and
// gets it as a held call. Until the start-up completes, Firebase still reports collection as
// enabled.
TEST_F(GdprTest, TrackingConsentBeforeTheRemoteStartUpSwitchesFirebaseOnlyWhenItCompletes) {
  AddSdk();
  GDPR::SetAnalyticsTrackingConsentGranted(false);
  EXPECT_FALSE(Services().gameAnalytics.EventSubmissionEnabled());
  EXPECT_FALSE(Services().byteBrew.Tracking());
  EXPECT_TRUE(Services().firebaseAnalytics.CollectionEnabled()) << "held";
  Settle();
  EXPECT_FALSE(Services().firebaseAnalytics.CollectionEnabled());
  EXPECT_EQ(Services().ads.Recorder().Count("SetRequestConfiguration"), 0);
}

}  // namespace
}  // namespace sdk::test
