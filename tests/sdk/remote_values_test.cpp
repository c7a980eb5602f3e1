// Remote values: built-in defaults before the start-up, the service's values after, and the
// missing-key line.

#include "sdk/remote_values.h"

#include <gtest/gtest.h>

#include <fstream>

#include "sdk/firebase_init.h"
#include "sdk_fixture.h"

namespace sdk::test {
namespace {

// Checks which source a remote value read takes at each stage of the start-up. Fetched() prepares
// the service's answer, AddSdk() adds the SDK, the tests then fill the settings maps, and Settle()
// lets the start-up finish. Fetched values have to be in place before that, and so do map entries
// meant as seeded defaults. After a successful start-up a key must be in its map; the fetched
// value then wins over the map entry.
class RemoteValuesTest : public SdkTest {
 protected:
  /// Remote values the fetch will read.
  void Fetched(const std::string& json) {
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // anything fetches it.
    std::string path = (tempDir / "remote_config.json").string();
    std::ofstream(path) << json;
    Services().remoteConfig.settings.fetchFile = path;
  }
  // Clearing the log leaves only lines written by the reads under test. A failed ASSERT returns
  // from this helper, not from the calling test.
  void StartUp() {
    AddSdk();
    Settle();
    ASSERT_TRUE(MorvelSDK::Instance()->FirebaseInit()->IsInitialized());
    log.Clear();
  }
  FirebaseRemoteConfigSettings& Settings() { return *FirebaseRemoteConfigSettings::Instance(); }
};

// The file says 9 and the map says 7, so a result of 3 shows that neither was consulted.
TEST_F(RemoteValuesTest, BeforeTheStartUpCompletesReadsGiveTheBuiltInDefaultsSilently) {
  Fetched(R"({"start_ads_level": 9, "ads_each_x_levels": 9})");
  AddSdk();
  Settings().longValues = {{"start_ads_level", 7}};  // whatever the maps hold
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 3);
  EXPECT_EQ(RemoteValues::ADS_EACH_X_LEVELS(), 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteValuesTest, AfterTheStartUpTheFetchedValuesWinAndUnfetchedKeysGiveTheirMapEntry) {
  Fetched(R"({"ads_each_x_levels": 4})");
  AddSdk();
  // Set before Settle(), because the start-up passes these entries on as defaults. The fetched 4
  // beats the 2, and the unfetched key gives 5, not the built-in 3.
  Settings().longValues = {{"start_ads_level", 5}, {"ads_each_x_levels", 2}};
  Settle();
  EXPECT_EQ(RemoteValues::ADS_EACH_X_LEVELS(), 4);
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 5) << "the seeded default";
}

TEST_F(RemoteValuesTest, AKeyMissingFromItsMapLogsOnEveryReadAndGivesTheDefault) {
  StartUp();
  // Removed after the start-up, so the map is evidently checked on each read; two reads log two
  // errors.
  Settings().longValues.erase("start_ads_level");
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 3);
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 3);
  const char* line =
      "[RemoteConfigValues] Key start_ads_level not found. Returning default value: 3";
  EXPECT_TRUE(log.Has(ink::LogLevel::Error, line));
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 2);
}

TEST_F(RemoteValuesTest, AKeyDifferingOnlyInCaseCountsAsMissing) {
  StartUp();
  Settings().longValues = {{"Start_Ads_Level", 8}};
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 3);
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 1);
}

// Both keys are in their map, so no missing-key line appears. The text "many" falls back to 3,
// while 0 counts as a real value.
TEST_F(RemoteValuesTest, ARemoteValueThatIsNoIntegerGivesTheBuiltInDefaultSilently) {
  Fetched(R"({"start_ads_level": "many", "ads_each_x_levels": 0})");
  StartUp();
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 3);
  EXPECT_EQ(RemoteValues::ADS_EACH_X_LEVELS(), 0) << "zero comes back as it is";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteValuesTest, AFailedStartUpKeepsTheBuiltInDefaultsForTheRun) {
  Fetched(R"({"start_ads_level": 9})");
  Services().firebaseApp.settings.status = ink::services::DependencyStatus::UnavailableOther;
  AddSdk();
  Settle();
  log.Clear();
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RemoteValuesTest, ASceneWithoutSettingsGetsAnEmptyOneAndTheDefaults) {
  // Adds the bare component instead of calling AddSdk(), so the scene has no settings until one is
  // created with empty maps.
  world->CreateObject("SDK")->AddComponent<MorvelSDK>();
  Settle();
  log.Clear();
  EXPECT_EQ(RemoteValues::ADS_EACH_X_LEVELS(), 1);
  EXPECT_TRUE(world->FindByPath("/FirebaseRemoteConfigSettings_AutoCreated"));
  EXPECT_TRUE(log.Has(ink::LogLevel::Error,
                      "[RemoteConfigValues] Key ads_each_x_levels not found. Returning default "
                      "value: 1"));
}

TEST_F(RemoteValuesTest, TheOtherTypedReadsFollowTheSameSteps) {
  Fetched(R"({"flag": true, "name": "remote", "ratio": 0.5})");
  AddSdk();
  Settings().boolValues = {{"flag", false}};
  Settings().stringValues = {{"name", "local"}};
  Settings().doubleValues = {{"ratio", 1.5}};
  Settle();
  // Each expected result is the fetched one and differs from the map entry: true over false,
  // "remote" over "local", 0.5 over 1.5.
  EXPECT_TRUE(Settings().GetValue("flag", false, Settings().boolValues));
  EXPECT_EQ(Settings().GetValue("name", std::string("d"), Settings().stringValues), "remote");
  EXPECT_DOUBLE_EQ(Settings().GetValue("ratio", 2.0, Settings().doubleValues), 0.5);
  log.Clear();
  // The key is in no map, so the default comes back, and the log spells a bool with a capital
  // letter.
  EXPECT_FALSE(Settings().GetValue("other", false, Settings().boolValues));
  EXPECT_TRUE(log.Has(ink::LogLevel::Error,
                      "[RemoteConfigValues] Key other not found. Returning default value: False"));
  EXPECT_DOUBLE_EQ(Settings().GetValue("scale", 1.23456789, Settings().doubleValues), 1.23456789);
  EXPECT_TRUE(log.Has(ink::LogLevel::Error,
                      "[RemoteConfigValues] Key scale not found. Returning default value: "
                      "1.23456789"))
      << "a double's own text, not cut to seven digits";
}

}  // namespace
}  // namespace sdk::test
