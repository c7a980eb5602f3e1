// The remote-services start-up chain, its log lines, and the held calls. The chain's requests
// finish on worker threads ("Thread" in the suite names: CI runs them under ThreadSanitizer).

#include "sdk/firebase_init.h"

#include <gtest/gtest.h>

#include "sdk_fixture.h"

namespace sdk::test {
namespace {

class FirebaseInitThreadTest : public SdkTest {
 protected:
  // Keeps the chain's step lines and its dependency error, in logging order. Lines from the other
  // services that start in the same run are dropped, so whole lists can be compared exactly.
  std::vector<std::string> FirebaseLines() const {
    std::vector<std::string> out;
    for (const ink::LogLine& l : log.Lines())
      if (l.text.rfind("[Firebase]", 0) == 0 || l.text.rfind("Could not", 0) == 0)
        out.push_back(l.text);
    return out;
  }
  // Runs the whole start-up. Tests that must act between the SDK's creation and its first frame
  // call AddSdk and Settle themselves.
  void Start() {
    morvel = AddSdk();
    Settle();
  }
  FirebaseInit& Init() { return *morvel->FirebaseInit(); }
  MorvelSDK* morvel = nullptr;
};

// The numbering has no step 5: a complete run logs seven lines, ending with step 8.
const std::vector<std::string> kFullChain = {
    "[Firebase] - Initialize 1", "[Firebase] - Initialize 2", "[Firebase] - Initialize 3",
    "[Firebase] - Initialize 4", "[Firebase] - Initialize 6", "[Firebase] - Initialize 7",
    "[Firebase] - Initialize 8"};

TEST_F(FirebaseInitThreadTest, ASuccessfulStartUpLogsEveryStepAndCompletesOnce) {
  Start();
  EXPECT_EQ(FirebaseLines(), kFullChain);
  EXPECT_TRUE(Init().IsInitialized());
  EXPECT_TRUE(Services().crashlytics.ReportUncaughtExceptionsAsFatal());
  auto defaults = Services().remoteConfig.Recorder().Calls("SetDefaultsAsync");
  // Asserted rather than expected, because the next lines index the first call and would read past
  // the end of an empty list.
  ASSERT_EQ(defaults.size(), 1u);
  ASSERT_TRUE(defaults[0].params);
  EXPECT_EQ(defaults[0].params->size(), 2u) << "seeded from the settings' maps";
}

TEST_F(FirebaseInitThreadTest, AMissingDependencyStopsAfterStepTwoForTheWholeRun) {
  // Set before Start, since the check reads its outcome while the start-up runs.
  Services().firebaseApp.settings.status = ink::services::DependencyStatus::UnavailableDisabled;
  Start();
  EXPECT_EQ(FirebaseLines(),
            (std::vector<std::string>{"[Firebase] - Initialize 1", "[Firebase] - Initialize 2",
                                      "Could not resolve all Firebase dependencies: "
                                      "UnavailableDisabled"}));
  EXPECT_FALSE(Init().IsInitialized());
  // No request for the defaults proves that the chain itself ended, not just its logging.
  EXPECT_EQ(Services().remoteConfig.Recorder().Count("SetDefaultsAsync"), 0);
}

TEST_F(FirebaseInitThreadTest, ACheckThatYieldsNoStatusEndsSilentlyAfterStepTwo) {
  Services().firebaseApp.settings.checkFails = true;
  Start();
  EXPECT_EQ(FirebaseLines(),
            (std::vector<std::string>{"[Firebase] - Initialize 1", "[Firebase] - Initialize 2"}));
  EXPECT_FALSE(Init().IsInitialized());
}

// Both requests fail, yet the seven lines equal those of a successful run. The step lines
// therefore cannot tell whether the values were seeded or fetched, and IsInitialized means only
// that the chain ended.
TEST_F(FirebaseInitThreadTest, FailedSeedingOrFetchingStillCompletes) {
  Services().remoteConfig.settings.setDefaultsFails = true;
  Services().remoteConfig.settings.fetchFails = true;
  Start();
  EXPECT_EQ(FirebaseLines(), kFullChain);
  EXPECT_TRUE(Init().IsInitialized());
}

TEST_F(FirebaseInitThreadTest, AKeyInTwoSettingsMapsEndsTheChainAfterStepFour) {
  morvel = AddSdk();
  // Added after the SDK exists but before any frame, so the chain meets the duplicate when it
  // merges the maps. Step 4 is logged before that merge and step 6 is not reached, which leaves
  // four lines.
  FirebaseRemoteConfigSettings::Instance()->boolValues["start_ads_level"] = true;
  Settle();
  std::vector<std::string> lines = FirebaseLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.back(), "[Firebase] - Initialize 4");
  EXPECT_FALSE(Init().IsInitialized());
}

TEST_F(FirebaseInitThreadTest, EmptySettingsMapsSeedAnEmptyMapAndComplete) {
  morvel = AddSdk();
  // Emptying this one map empties the whole seed, so both entries counted in the successful run
  // come from it. The request is still made, with an empty map instead of none.
  FirebaseRemoteConfigSettings::Instance()->longValues.clear();
  Settle();
  auto defaults = Services().remoteConfig.Recorder().Calls("SetDefaultsAsync");
  ASSERT_EQ(defaults.size(), 1u);
  EXPECT_TRUE(defaults[0].params->empty());
  EXPECT_TRUE(Init().IsInitialized());
}

TEST_F(FirebaseInitThreadTest, HeldCallsRunAfterCompletionInOrderAndLaterOnesRunAtOnce) {
  morvel = AddSdk();
  std::vector<int> ran;
  // No frame has run yet, so the three calls are held. Each closure copies its own `i`; captured
  // by reference, it would refer to a loop variable that is gone when the calls run.
  for (int i = 1; i <= 3; ++i) Init().CallAfterInit([&ran, i] { ran.push_back(i); });
  Init().CallAfterInit(nullptr);  // ignored
  // Three and not four: the null call is dropped on arrival instead of being held and failing
  // later.
  EXPECT_EQ(Init().HeldCount(), 3u);
  Settle();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  Init().CallAfterInit([&ran] { ran.push_back(4); });
  EXPECT_EQ(ran.back(), 4) << "after completion, before CallAfterInit returns";
}

TEST_F(FirebaseInitThreadTest, TheOpenEventOfItsOwnCompletionIsDeliveredAfterEveryEarlierHeldCall) {
  // The ads start-up reports first, so the remote services complete last.
  morvel = AddSdk();
  // Sent before the remote services are up, so Firebase Analytics holds it. The "app_open" event
  // arises from the completion itself and must still queue behind it; sending it directly at that
  // moment would reverse the two.
  Analytics::TrackDesignEvent("early");
  Settle();
  auto events = Names(Services().firebaseAnalytics.Recorder().Calls("LogEvent"), "name");
  EXPECT_EQ(events, (std::vector<std::string>{"early", "app_open"}));
}

TEST_F(FirebaseInitThreadTest, AHeldCallThatFailsDoesNotStrandTheOnesBehindIt) {
  morvel = AddSdk();
  std::vector<int> ran;
  // The first held call throws while the held calls are being run. The failure has to be caught
  // for each call separately, or the second one would be lost with it.
  Init().CallAfterInit([] { throw std::runtime_error("send failed"); });
  Init().CallAfterInit([&ran] { ran.push_back(2); });
  Settle();
  EXPECT_EQ(ran, (std::vector<int>{2}));
  EXPECT_TRUE(log.Contains("send failed"));
}

TEST_F(FirebaseInitThreadTest, WithoutACallbackTheChainStillCompletesAndRunsTheHeldCalls) {
  // This instance belongs to no SDK, which would otherwise have made the dispatcher. The test
  // therefore adds one by hand, so that work posted to the main thread gets drained.
  FirebaseInit init;
  world->CreateObject("Dispatcher")->AddComponent<MainThreadDispatcher>();
  int ran = 0;
  init.CallAfterInit([&ran] { ++ran; });
  // A null callback has to be tolerated: completion still sets the flag and releases the held
  // call, as the two checks show.
  init.Initialize(nullptr);
  Settle();
  EXPECT_TRUE(init.IsInitialized());
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace sdk::test
