// The SDK start-up: the registry, the one completion count and the open events.

#include "sdk/morvel_sdk.h"

#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "fake_plugins.h"
#include "sdk/byte_brew_analytics.h"
#include "sdk/firebase_analytics_analytics.h"
#include "sdk/firebase_init.h"
#include "sdk/game_analytics_analytics.h"
#include "sdk_fixture.h"

namespace sdk::test {
namespace {

using Mode = FakeInitiable::Mode;

class MorvelSdkTest : public SdkTest {
 protected:
  // The three helpers return event names in sending order. Firebase stores the name under a
  // different field from the other two services.
  std::vector<std::string> GameAnalyticsDesigns() {
    return Names(Services().gameAnalytics.Recorder().Calls("NewDesignEvent"), "eventName");
  }
  std::vector<std::string> ByteBrewCustoms() {
    return Names(Services().byteBrew.Recorder().Calls("NewCustomEvent"), "eventName");
  }
  std::vector<std::string> FirebaseEvents() {
    return Names(Services().firebaseAnalytics.Recorder().Calls("LogEvent"), "name");
  }
  Journal journal;
};

// Plug-ins 0, 1, 2 and 4 can be started, so the last of the four initiables is plug-in 4. Plug-ins
// 0, 3 and 4 are analytics, so the second of the three is plug-in 3. Code that relies on a fixed
// index breaks if this order changes.
TEST_F(MorvelSdkTest, TheFixedRegistryHoldsFivePluginsAndItsViewsKeepRegistryOrder) {
  MorvelSDKs registry;
  ASSERT_EQ(registry.Plugins().size(), 5u);
  EXPECT_NE(dynamic_cast<GameAnalyticsAnalytics*>(registry.Plugins()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<FirebaseInit*>(registry.Plugins()[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<AdMobMediation*>(registry.Plugins()[2].get()), nullptr);
  EXPECT_NE(dynamic_cast<FirebaseAnalyticsAnalytics*>(registry.Plugins()[3].get()), nullptr);
  EXPECT_NE(dynamic_cast<ByteBrewAnalytics*>(registry.Plugins()[4].get()), nullptr);
  auto at = [&](int i) { return registry.Plugins()[i].get(); };
  auto initiables = registry.Initiables();
  ASSERT_EQ(initiables.size(), 4u);
  // The views hold pointers to another interface, whose address may differ within the same object.
  // Casting back to the common base makes the comparison meaningful.
  EXPECT_EQ(dynamic_cast<IMorvelSDKPlugin*>(initiables[1]), at(1));
  EXPECT_EQ(dynamic_cast<IMorvelSDKPlugin*>(initiables[3]), at(4));
  auto analytics = registry.Analytics();
  ASSERT_EQ(analytics.size(), 3u);
  EXPECT_EQ(dynamic_cast<IMorvelSDKPlugin*>(analytics[1]), at(3));
  ASSERT_EQ(registry.Mediations().size(), 1u);
}

TEST_F(MorvelSdkTest, WithEveryServiceSucceedingFirstOpenThenOpenGoOutOnceAndTheFlagIsSaved) {
  MorvelSDK* morvel = AddSdk();
  EXPECT_TRUE(world->FindByPath("/MainThreadDispatcher")) << "made at creation";
  Settle();
  // Started in registry order: GameAnalytics, remote services, ads, ByteBrew.
  auto seqOf = [](const ink::services::CallRecorder& r, const char* op) {
    auto calls = r.Calls(op);
    return calls.empty() ? -1 : calls.front().seq;
  };
  long long ga = seqOf(Services().gameAnalytics.Recorder(), "Initialize");
  long long fb = seqOf(Services().firebaseApp.Recorder(), "CheckAndFixDependenciesAsync");
  long long ads = seqOf(Services().ads.Recorder(), "Initialize");
  long long bb = seqOf(Services().byteBrew.Recorder(), "InitializeByteBrew");
  // The first test rules out a missing GameAnalytics call. Each later number must exceed the one
  // before it, so a -1 anywhere in the chain fails as well.
  EXPECT_TRUE(ga > 0 && ga < fb && fb < ads && ads < bb);
  ink::SceneObject* host = world->FindByPath("/Game Analytics");
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->GetComponent<ink::services::GameAnalyticsComponent>(), nullptr);
  EXPECT_TRUE(world->IsPersistent(host));

  EXPECT_EQ(GameAnalyticsDesigns(), (std::vector<std::string>{"first_open", "open"}));
  EXPECT_EQ(ByteBrewCustoms(), (std::vector<std::string>{"first_open", "open"}));
  EXPECT_EQ(FirebaseEvents(), (std::vector<std::string>{"app_open"}))
      << "Firebase Analytics takes no first-open event";
  EXPECT_TRUE(ink::SaveStore::Default().HasKey("first_open"));
  // The default passed is true, so false can only come from the stored value.
  EXPECT_FALSE(ink::SaveStore::Default().LoadBool("first_open", true));
  EXPECT_TRUE(morvel->FirebaseInit()->IsInitialized());
  EXPECT_NE(morvel->firebaseApp, nullptr);
}

TEST_F(MorvelSdkTest, ALaterRunSendsOnlyTheOpenEvent) {
  // Saved before the SDK is created, as an earlier run would have left it.
  ink::SaveStore::Default().SaveBool("first_open", false);
  AddSdk();
  Settle();
  EXPECT_EQ(GameAnalyticsDesigns(), (std::vector<std::string>{"open"}));
  EXPECT_EQ(ByteBrewCustoms(), (std::vector<std::string>{"open"}));
}

// One way for the start-up to fail: what to set beforehand, and the error line that must follow.
struct FailedStartCase {
  const char* name;
  std::function<void()> arrange;
  const char* logLine;
};

// GoogleTest finds this overload by its name and prints the case name instead of the bytes of the
// struct.
void PrintTo(const FailedStartCase& c, std::ostream* os) {
  *os << c.name;
}

class MorvelSdkFailedStartTest : public MorvelSdkTest,
                                 public ::testing::WithParamInterface<FailedStartCase> {};

TEST_P(MorvelSdkFailedStartTest, NeitherOpenEventGoesOutAndTheFlagStays) {
  // Applied here and not when the cases are registered, because the services must be set up by the
  // fixture first.
  GetParam().arrange();
  AddSdk();
  Settle();
  EXPECT_TRUE(GameAnalyticsDesigns().empty());
  EXPECT_TRUE(ByteBrewCustoms().empty());
  EXPECT_TRUE(FirebaseEvents().empty());
  // With no flag stored, the next successful run still counts as the first and sends "first_open".
  EXPECT_FALSE(ink::SaveStore::Default().HasKey("first_open"));
  EXPECT_TRUE(log.Has(ink::LogLevel::Error, GetParam().logLine));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MorvelSdkFailedStartTest,
    ::testing::Values(
        FailedStartCase{"DependencyCheck",
                        [] {
                          Services().firebaseApp.settings.status =
                              ink::services::DependencyStatus::UnavailableMissing;
                        },
                        "Could not resolve all Firebase dependencies: UnavailableMissing"},
        FailedStartCase{"AdsWithoutStatus",
                        [] { Services().ads.Settings().initializeWithStatus = false; },
                        "Google Mobile Ads initialization failed."}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing to start, no report will ever arrive to complete the count. The start itself must
// notice this and send the events.
TEST_F(MorvelSdkTest, ARegistryWithoutStartUpPluginsSendsTheOpenEventsInsideTheStart) {
  MorvelSDK* morvel = AddSdk();
  UseRegistry(morvel, Plugins(std::make_unique<FakeAnalytics>(journal, "A")));
  world->Frame(0.016f);  // the start hook runs here; no drain is needed
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A first_open", "A open"}));
}

// The count has to be set to the full number before the first Initialize. Here it goes from 2 to 1
// when "AtOnce" reports and reaches 0 only with the first call of `later`. Counting up while
// starting would have completed after "AtOnce".
TEST_F(MorvelSdkTest, AReportInsideInitializeNeverCompletesWhileOthersAreStillToStart) {
  MorvelSDK* morvel = AddSdk();
  auto later = std::make_unique<FakeInitiable>(journal, "Later", Mode::ReportLater);
  // Ownership moves into the registry below. The raw pointer stays valid as long as that registry
  // is in place.
  FakeInitiable* laterRaw = later.get();
  UseRegistry(morvel,
              Plugins(std::make_unique<FakeInitiable>(journal, "AtOnce", Mode::ReportAtOnce),
                      std::move(later), std::make_unique<FakeAnalytics>(journal, "A")));
  world->Frame(0.016f);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"AtOnce.Initialize", "Later.Initialize"}));
  // Brings the count from 1 to 0, which sends both open events during this call.
  laterRaw->later();
  EXPECT_EQ(journal.lines.back(), "A open");
  laterRaw->later();  // after completion: counted below zero, nothing more
  laterRaw->later();
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "A open"), 1);
}

// Reports are counted, not matched to plug-ins. Two reports from "Twice" bring the count from 2 to
// 0 while it is still inside Initialize, so the open events go out before "Never" has been
// started. The loop then goes on to start it.
TEST_F(MorvelSdkTest, APluginThatReportsTwiceCompletesTheStartUpEarly) {
  MorvelSDK* morvel = AddSdk();
  UseRegistry(morvel, Plugins(std::make_unique<FakeInitiable>(journal, "Twice", Mode::ReportTwice),
                              std::make_unique<FakeInitiable>(journal, "Never", Mode::ReportLater),
                              std::make_unique<FakeAnalytics>(journal, "A")));
  world->Frame(0.016f);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"Twice.Initialize", "A first_open", "A open",
                                                     "Never.Initialize"}));
}

// The exception leaves the loop over the plug-ins, so "Good" is not started and the count stays
// above zero. The engine logs the failure of the start hook and the frame loop goes on.
TEST_F(MorvelSdkTest, AFailingFirstStartUpLeavesTheOthersUnstartedAndSendsNoOpenEvent) {
  MorvelSDK* morvel = AddSdk();
  UseRegistry(morvel, Plugins(std::make_unique<FakeInitiable>(journal, "Bad", Mode::Throw),
                              std::make_unique<FakeInitiable>(journal, "Good", Mode::ReportAtOnce),
                              std::make_unique<FakeAnalytics>(journal, "A")));
  EXPECT_NO_THROW(world->Frame(0.016f)) << "the failure does not end the frame loop";
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"Bad.Initialize"}));
  EXPECT_TRUE(
      log.Has(ink::LogLevel::Error, "OnStarted of MorvelSDK on SDK failed: Bad cannot start"))
      << "the failure leaves the start hook";
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 1);
}

TEST_F(MorvelSdkTest, TheFixedRegistrysFirstStartUpFailingStartsNoOtherService) {
  // GameAnalytics comes first in the registry, so its failure keeps the other three from being
  // started.
  Services().gameAnalytics.Recorder().FailOn("Initialize");
  AddSdk();
  Settle();
  EXPECT_EQ(Services().firebaseApp.Recorder().Count("CheckAndFixDependenciesAsync"), 0);
  EXPECT_EQ(Services().ads.Recorder().Count("Initialize"), 0);
  EXPECT_EQ(Services().byteBrew.Recorder().Count("InitializeByteBrew"), 0);
  EXPECT_FALSE(ink::SaveStore::Default().HasKey("first_open"));
}

// The flag is saved whether or not the event arrives, so a failed "first_open" is not sent again
// in a later run.
TEST_F(MorvelSdkTest, TheFirstOpenFlagIsSavedEvenWhenItsEventFails) {
  Services().gameAnalytics.Recorder().FailOn("NewDesignEvent");
  AddSdk();
  Settle();
  EXPECT_FALSE(ink::SaveStore::Default().LoadBool("first_open", true));
  // "first_open" and "open" are separate fan-outs, each with its own guard. GameAnalytics fails
  // first in both, which gives two lines and leaves the providers behind it without either event.
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 2) << "one line per fan-out";
  EXPECT_TRUE(ByteBrewCustoms().empty()) << "providers after the failing one miss both";
  EXPECT_TRUE(FirebaseEvents().empty());
}

// The lookup must also cope with a registry of one plug-in, where there is no second place to
// read, and return null.
TEST_F(MorvelSdkTest, FirebaseInitIsTheRegistrysSecondPluginOrNone) {
  MorvelSDK* morvel = AddSdk();
  EXPECT_EQ(static_cast<IMorvelSDKPlugin*>(morvel->FirebaseInit()),
            morvel->_morvelSDKs->Plugins()[1].get());
  UseRegistry(morvel, Plugins(std::make_unique<FakeAnalytics>(journal, "A")));
  EXPECT_EQ(morvel->FirebaseInit(), nullptr);
}

TEST_F(MorvelSdkTest, ALaterDuplicateRemovesItselfAndTheDispatcherItMade) {
  MorvelSDK* first = AddSdk();
  // Lets the first SDK start before the duplicate appears.
  world->Frame(0.016f);
  ink::Ref<ink::SceneObject> second = world->CreateObject("SDK 2");
  second->AddComponent<MorvelSDK>();
  // The duplicate has made its own dispatcher on being added; it is found out only in the next
  // frame, and must then take that dispatcher with it.
  EXPECT_EQ(world->FindAll<MainThreadDispatcher>().size(), 2u);
  world->Frame(0.016f);
  EXPECT_FALSE(second);
  EXPECT_EQ(world->FindAll<MainThreadDispatcher>().size(), 1u);
  EXPECT_EQ(MorvelSDK::Instance(), first);
}

// No SDK is added beforehand: the facade call makes one. No frame runs either, so GameAnalytics
// receives the event without having been initialized; the facade does not wait for the start-up.
TEST_F(MorvelSdkTest, AFacadeCallWithoutTheSdkCreatesItAndReachesUnstartedPlugins) {
  Analytics::TrackDesignEvent("ShowTip");
  EXPECT_TRUE(world->FindByPath("/MorvelSDK_AutoCreated"));
  EXPECT_EQ(Services().gameAnalytics.Recorder().Count("NewDesignEvent"), 1);
  EXPECT_EQ(Services().gameAnalytics.Recorder().Count("Initialize"), 0);
}

}  // namespace
}  // namespace sdk::test
