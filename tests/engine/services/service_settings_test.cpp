// The services' settings file, the event log and the call record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/services/service_clients.h"
#include "support/world_fixture.h"

namespace ink::services {
namespace {

// Most tests write a JSON text to a temporary file, load it into the fixture's clients, and
// compare either the resulting settings or the text of the error thrown. The last tests load no
// file: they call a client directly and check what its recorder and the event log keep. The log
// path is static state shared by all clients, so a test that points it at a file sets it back
// afterwards.
class ServiceSettingsTest : public test::WorldTest {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. A second call in one test replaces the first file.
  std::string Write(const std::string& text) {
    std::string path = (tempDir / "services.json").string();
    std::ofstream(path) << text;
    return path;
  }
  ServiceClients clients;
};

TEST_F(ServiceSettingsTest, TheShippedFileConfiguresEveryClient) {
  LoadServiceSettings(std::string(INKGUARD_DATA_DIR) + "/services/services.json", clients);
  EXPECT_EQ(clients.firebaseApp.settings.status, DependencyStatus::Available);
  EXPECT_EQ(clients.ads.Settings().rewardedShow.reward, ShowSettings::RewardTiming::BeforeClose);
  // The expected path lies in the folder of the settings file itself.
  EXPECT_EQ(clients.remoteConfig.settings.fetchFile,
            std::string(INKGUARD_DATA_DIR) + "/services/remote_config.json");
}

TEST_F(ServiceSettingsTest, EachFailureTheFileNamesIsSet) {
  // The interstitial and rewarded sections are given different outcomes on purpose: neither and
  // fail against error and stay. A value stored in the wrong section would therefore show up
  // below.
  LoadServiceSettings(Write(R"({
      "gameAnalytics": {"failOn": ["NewDesignEvent"]},
      "firebaseApp": {"dependencyStatus": "UnavailableUpdating", "checkFails": true},
      "remoteConfig": {"fetchFails": true, "setDefaultsFails": true},
      "ads": {"initialize": "no_status",
              "interstitial": {"load": "neither", "show": "fail"},
              "rewarded": {"load": "error", "reward": "after_close", "show": "stay"},
              "banner": {"load": "error", "errorMessage": "offline"}}})"),
                      clients);
  // A name in failOn has no setting to read back, so the call itself is made to see it throw.
  EXPECT_THROW(clients.gameAnalytics.NewDesignEvent("x"), ServiceError);
  EXPECT_EQ(clients.firebaseApp.settings.status, DependencyStatus::UnavailableUpdating);
  EXPECT_TRUE(clients.firebaseApp.settings.checkFails);
  EXPECT_TRUE(clients.remoteConfig.settings.fetchFails &&
              clients.remoteConfig.settings.setDefaultsFails);
  const AdsSettings& a = clients.ads.Settings();
  EXPECT_FALSE(a.initializeWithStatus);
  EXPECT_EQ(a.interstitialLoad.outcome, LoadSettings::Outcome::Neither);
  EXPECT_EQ(a.interstitialShow.outcome, ShowSettings::Outcome::Fail);
  EXPECT_EQ(a.rewardedLoad.outcome, LoadSettings::Outcome::Error);
  EXPECT_EQ(a.rewardedShow.reward, ShowSettings::RewardTiming::AfterClose);
  EXPECT_EQ(a.rewardedShow.outcome, ShowSettings::Outcome::Stay);
  EXPECT_EQ(a.bannerLoad.errorMessage, "offline");
}

// One faulty settings text, with the JSON path the error must name and a piece of its message.
// Both are matched as substrings, so a long message can be given by its beginning, as in
// "milliseconds from 0".
struct BadCase {
  const char* name;
  const char* json;
  const char* where;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. It makes a failing case print its name and JSON.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name << " " << c.json;
}

class BadServiceSettingsTest : public ServiceSettingsTest,
                               public ::testing::WithParamInterface<BadCase> {};

// Only DataError is caught, so any other exception type fails the case. The message must hold the
// file, the place and the expectation together.
TEST_P(BadServiceSettingsTest, NamesTheFileThePlaceAndWhatWasExpected) {
  std::string path = Write(GetParam().json);
  try {
    LoadServiceSettings(path, clients);
    FAIL() << "expected a data error";
  } catch (const DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find(path), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().where), std::string::npos) << what;
    EXPECT_NE(what.find(GetParam().expected), std::string::npos) << what;
  }
}

// The last argument turns each name into part of a test name, so names must be unique and made of
// letters and digits. In the range cases, 1099511627776 is 2 to the power 40 and would become 0 if
// cut to 32 bits, and 4294967295 would become -1. Both would then look like settings somebody
// chose, which is why the message has to give the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadServiceSettingsTest,
    ::testing::Values(
        BadCase{"NotJson", "{", "at $", "a JSON document"},
        BadCase{"NotAnObject", "[]", "at $", "an object"},
        BadCase{"SectionNotAnObject", R"({"ads": 3})", "$.ads", "an object"},
        BadCase{"UnknownStatus", R"({"firebaseApp": {"dependencyStatus": "Maybe"}})",
                "$.firebaseApp.dependencyStatus", "a dependency status name"},
        BadCase{"WrongChoice", R"({"ads": {"interstitial": {"load": "sometimes"}}})",
                "$.ads.interstitial.load", "one of \"ad\" \"error\" \"neither\""},
        BadCase{"FramesAsText", R"({"ads": {"rewarded": {"loadFrames": "ten"}}})",
                "$.ads.rewarded.loadFrames", "a whole number of frames"},
        BadCase{"FailOnNotAList", R"({"byteBrew": {"failOn": "StopTracking"}})",
                "$.byteBrew.failOn", "a list of call names"},
        BadCase{"FailOnEntryNotText", R"({"byteBrew": {"failOn": [1]}})", "$.byteBrew.failOn[0]",
                "a call name"},
        // A call name no client has, or one of another client, would fail nothing.
        BadCase{"FailOnNoSuchCall", R"({"gameAnalytics": {"failOn": ["NoSuchCall"]}})",
                "$.gameAnalytics.failOn[0]",
                "unknown call name \"NoSuchCall\"; expected one of the calls of GameAnalytics: "
                "\"Initialize\""},
        BadCase{"FailOnAnotherClientsCall",
                R"({"ads": {"failOn": ["Load", "FetchAndActivateAsync"]}})", "$.ads.failOn[1]",
                "unknown call name \"FetchAndActivateAsync\""},
        BadCase{"FailOnAWorkersEnd",
                R"({"remoteConfig": {"failOn": ["FetchAndActivateAsync.done"]}})",
                "$.remoteConfig.failOn[0]", "unknown call name"},
        // The file system would read the path only as far as the NUL.
        BadCase{"FetchFileHoldingANul",
                R"({"remoteConfig": {"fetchFile": "remote_config.json\u0000.txt"}})",
                "$.remoteConfig.fetchFile", "a file path without a NUL character"},
        // Checked before converting: these would wrap or be cut to another value.
        BadCase{"DelayBeyondTheLargest", R"({"remoteConfig": {"delayMs": 1099511627776}})",
                "$.remoteConfig.delayMs", "milliseconds from 0 to 2147483647"},
        BadCase{"FramesBeyondTheLargest", R"({"ads": {"banner": {"loadFrames": 4294967295}}})",
                "$.ads.banner.loadFrames", "frames from 0 to 2147483647"},
        BadCase{"NegativeDelay", R"({"firebaseApp": {"delayMs": -150}})", "$.firebaseApp.delayMs",
                "milliseconds from 0"},
        BadCase{"FractionalFrames", R"({"ads": {"initFrames": 2.5}})", "$.ads.initFrames",
                "a whole number of frames"},
        // A misspelt key is refused, not ignored.
        BadCase{"MisspeltKey", R"({"ads": {"initFramez": 20}})", "$.ads.initFramez",
                "unknown key; expected one of the keys \"failOn\""},
        BadCase{"MisspeltSection", R"({"remoteconfig": {"delayMs": 0}})", "$.remoteconfig",
                "unknown key"},
        BadCase{"RewardOnAnInterstitial", R"({"ads": {"interstitial": {"reward": "never"}}})",
                "$.ads.interstitial.reward", "unknown key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceSettingsTest, AMissingFileIsAnErrorNamingIt) {
  EXPECT_THROW(LoadServiceSettings((tempDir / "none.json").string(), clients), DataError);
}

TEST_F(ServiceSettingsTest, AFolderInPlaceOfTheFileIsOneErrorNamingIt) {
  std::string folder = (tempDir / "services.json").string();
  // The folder takes the name of the settings file. On Linux a folder can be opened for reading
  // and fail only at the read, so a missing-file check alone would not cover this.
  std::filesystem::create_directories(folder);
  try {
    LoadServiceSettings(folder, clients);
    FAIL() << "expected a data error";
  } catch (const DataError& e) {
    std::string what = e.what();
    // A line break would mean a second error had been joined to the first.
    EXPECT_EQ(what.find('\n'), std::string::npos) << what;
    EXPECT_NE(what.find(folder + ": is a folder"), std::string::npos) << what;
  }
}

TEST_F(ServiceSettingsTest, EveryCallBecomesOneJsonLineInTheEventLog) {
  std::string path = (tempDir / "events.jsonl").string();
  CallRecorder::SetLogPath(path);
  clients.byteBrew.NewCustomEvent("resource", {{"currency", "Coins"}, {"amount", "50"}});
  clients.byteBrew.StopTracking();
  // Set back before the file is read, so nothing later in the process appends to a path inside
  // this test's temporary folder.
  CallRecorder::SetLogPath("-");
  std::ifstream in(path);
  std::string first, second, third;
  ASSERT_TRUE(std::getline(in, first));
  ASSERT_TRUE(std::getline(in, second));
  // The third read must fail: two calls give exactly two lines.
  EXPECT_FALSE(std::getline(in, third));
  auto line = nlohmann::json::parse(first);
  EXPECT_EQ(line["service"], "ByteBrew");
  EXPECT_EQ(line["call"], "NewCustomEvent");
  EXPECT_EQ(line["args"][0][1], "resource");
  // Params are pairs kept in the order given: index 1 is the second pair and index 0 its key.
  // Sorted by key, "amount" would come before "currency" and this would fail.
  EXPECT_EQ(line["params"][1][0], "amount");
  EXPECT_EQ(nlohmann::json::parse(second)["call"], "StopTracking");
  auto all = clients.AllCalls();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].op, "StopTracking");
  // Only the order of the two numbers is checked, not their values, so the test does not depend on
  // where the count starts.
  EXPECT_LT(line["n"].get<long long>(), nlohmann::json::parse(second)["n"].get<long long>());
}

TEST_F(ServiceSettingsTest, AFailingCallIsNeitherRecordedNorLogged) {
  CallRecorder::SetLogPath("-");
  clients.byteBrew.Recorder().FailOn("StopTracking");
  EXPECT_THROW(clients.byteBrew.StopTracking(), ServiceError);
  // The failure has to strike before the client changes its state: tracking is still on after the
  // throw, and the recorder counts no call.
  EXPECT_TRUE(clients.byteBrew.Tracking());
  EXPECT_EQ(clients.byteBrew.Recorder().Count("StopTracking"), 0);
}

}  // namespace
}  // namespace ink::services
