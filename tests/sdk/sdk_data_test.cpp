// The SDK as the game's data sets it up: the scene object with its settings components, the
// bindable assets and the services' settings file.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/data_loader.h"
#include "engine/store/save_store.h"
#include "sdk/firebase_init.h"
#include "sdk/sdk_scriptables.h"
#include "sdk/sdk_settings.h"
#include "sdk_fixture.h"
#include "support/case_name.h"

namespace sdk::test {
namespace {

// Loads the game's own data files into a test world and checks that the SDK starts from them as
// intended. The macro supplies the data folder. Service settings are loaded first, then the scene
// is built and left to settle, and the results are read from recorders, settings components and
// the save store. The remaining tests need less: a scene given as text, a separate asset database,
// or a world of their own for single settings components.
const std::string kData = INKGUARD_DATA_DIR;

class SdkDataTest : public SdkTest {
 protected:
  // Call this before building the scene, so the start-up meets these settings. The delays are
  // zeroed after loading, since the file could set them again.
  void LoadShippedServices() {
    ink::services::LoadServiceSettings(kData + "/services/services.json", Services());
    // The same answers, without the waits meant for play.
    Services().firebaseApp.settings.delayMs = 0;
    Services().remoteConfig.settings.delayMs = 0;
  }
};

TEST_F(SdkDataTest, TheShippedSceneStartsTheSdkAndSendsTheOpenEvents) {
  LoadShippedServices();
  ink::DataLoader::BuildSceneFile(*world, kData + "/scenes/sdk.json");
  Settle(70);
  EXPECT_EQ(Names(Services().gameAnalytics.Recorder().Calls("NewDesignEvent"), "eventName"),
            (std::vector<std::string>{"first_open", "open"}));
  // The fallback is true, so false can only come from a stored flag: the first opening has been
  // written to the save store.
  EXPECT_FALSE(ink::SaveStore::Default().LoadBool("first_open", true));
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 3);
  EXPECT_EQ(RemoteValues::ADS_EACH_X_LEVELS(), 1);
  EXPECT_EQ(AdMobSettings::Instance()->androidInterstitialId, "sim-interstitial-android");
  EXPECT_TRUE(FirebaseSettings::Instance()->IsAndroidValid());
  // Follows the id from the scene's settings to the load request the ads service received. front()
  // needs at least one recorded load.
  EXPECT_EQ(Services().ads.Recorder().Calls("Load").front().Text("unitId"),
            "sim-interstitial-android");
}

TEST_F(SdkDataTest, TheShippedAssetsAreTheThreeBindableAssets) {
  ink::AssetDatabase assets;
  ink::DataLoader::LoadAssetsText(ink::DataLoader::ReadFile(kData + "/assets/sdk.json"), "sdk.json",
                                  assets);
  EXPECT_NE(assets.Get<AnalyticsScriptable>("AnalyticsScriptable"), nullptr);
  EXPECT_NE(assets.Get<MediationScriptable>("MediationScriptable"), nullptr);
  EXPECT_NE(assets.Get<GDPRScriptable>("GDPRScriptable"), nullptr);
}

// The duplicate key "a" must stop the build instead of one value silently winning. The message has
// to name the source, the field and the reason; "scene.json" is only a label, as the scene is
// passed as text.
TEST_F(SdkDataTest, AKeyListedTwiceInOneRemoteMapIsADataErrorNamingThePlace) {
  const char* scene = R"({"objects": [{"name": "SDK", "components": [
      {"type": "FirebaseRemoteConfigSettings",
       "longValues": [{"key": "a", "value": 1}, {"key": "a", "value": 2}]}]}]})";
  try {
    ink::DataLoader::BuildSceneText(*world, scene, "scene.json");
    // FAIL() returns from the test and doesn't throw, so the handler below isn't entered.
    FAIL() << "expected a data error";
  } catch (const ink::DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("scene.json"), std::string::npos) << what;
    EXPECT_NE(what.find("longValues"), std::string::npos) << what;
    EXPECT_NE(what.find("not listed before"), std::string::npos) << what;
  }
}

TEST_F(SdkDataTest, ChangedRemoteValuesInTheFetchFileNeedNoRebuild) {
  LoadShippedServices();
  std::string file = (tempDir / "remote.json").string();
  std::ofstream(file) << R"({"start_ads_level": 6, "ads_each_x_levels": 2})";
  // Replaces the file name after the shipped settings are loaded, or they would overwrite it. The
  // values 6 and 2 differ from the 3 and 1 of the shipped set-up.
  Services().remoteConfig.settings.fetchFile = file;
  ink::DataLoader::BuildSceneFile(*world, kData + "/scenes/sdk.json");
  Settle(70);
  EXPECT_EQ(RemoteValues::START_ADS_LEVEL(), 6);
  EXPECT_EQ(RemoteValues::ADS_EACH_X_LEVELS(), 2);
}

struct PathCase {
  const char* name;
  const char* path;
  bool valid;
};

// The quotes make an empty path visible in a failure message.
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.name << " '" << c.path << "'";
}

class FirebaseSettingsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FirebaseSettingsTest, AndroidPathValidity) {
  ink::World w;
  auto* s = w.CreateObject("S")->AddComponent<FirebaseSettings>();
  s->AndroidJsonPath = GetParam().path;
  EXPECT_EQ(s->IsAndroidValid(), GetParam().valid);
}

// The check looks for the folder part anywhere in the path and respects case: a leading
// "/home/me/" and a trailing ".bak" are accepted, lower-case folders are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirebaseSettingsTest,
    ::testing::Values(
        PathCase{"Empty", "", false},
        PathCase{"LowerCaseFolders", "assets/streamingassets/google-services.json", false},
        PathCase{"StreamingAssets", "Assets/StreamingAssets/google-services.json", true},
        PathCase{"AbsoluteWithSuffix", "/home/me/Assets/StreamingAssets/google-services.json.bak",
                 true}),
    ::test::ByName());

TEST(SdkSettingsRecordsTest, DefaultsAndTheEmptyCheck) {
  ink::World w;
  auto* ga = w.CreateObject("G")->AddComponent<GameAnalyticsSettings>();
  EXPECT_TRUE(ga->submitFpsAverage && ga->submitFpsCritical);
  EXPECT_TRUE(ga->androidGameKey.empty() && ga->webSecretKey.empty());
  auto* fb = w.CreateObject("F")->AddComponent<FacebookAnalyticsSettings>();
  EXPECT_EQ(fb->androidKeystorePath, "Assets/GameAssets/user.keystore");
  // A single space passes, because the check is for an empty text and not for a blank one.
  EXPECT_NO_THROW(MorvelSDKUtils::CheckIfEmpty(" ", "Key"));
  try {
    MorvelSDKUtils::CheckIfEmpty("", "Key");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Key is not set");
  }
}

}  // namespace
}  // namespace sdk::test
