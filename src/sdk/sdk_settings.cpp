/*
 * Maps the settings records and placeholder screens to named fields of the scene data, and offers
 * a few checks on their values. Each Serialize first lets its base class handle its own fields and
 * then names its members one by one. The four settings types are singletons, while the two screens
 * are plain components that hold references to scene objects. The checks look at text alone and
 * open no file.
 */
#include "sdk/sdk_settings.h"

#include <stdexcept>

namespace sdk {

INK_TYPE(ByteBrewMorvelSettings, ink::Component) {}
INK_TYPE(FacebookAnalyticsSettings, ink::Component) {}
INK_TYPE(FirebaseSettings, ink::Component) {}
INK_TYPE(GameAnalyticsSettings, ink::Component) {}
INK_TYPE(InterstitialBehaviour, ink::Component) {}
INK_TYPE(RewardBehaviour, ink::Component) {}

// The quoted names are the keys in the stored data. A member can be renamed freely, but changing
// its key disconnects values already saved under the old one.
void ByteBrewMorvelSettings::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  f.Field("withPushNotifications", withPushNotifications);
  f.Field("iosEnabled", iosEnabled);
  f.Field("iosGameID", iosGameID);
  f.Field("iosSDKKey", iosSDKKey);
  f.Field("androidEnabled", androidEnabled);
  f.Field("androidGameID", androidGameID);
  f.Field("androidSDKKey", androidSDKKey);
}

void FacebookAnalyticsSettings::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  f.Field("appName", appName);
  f.Field("appID", appID);
  f.Field("clientToken", clientToken);
  f.Field("androidKeystorePath", androidKeystorePath);
}

void FirebaseSettings::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  f.Field("AndroidJsonPath", AndroidJsonPath);
  f.Field("iOSJsonPath", iOSJsonPath);
}

// The expected path may stand anywhere in the text, so an absolute path ending in it passes, while
// one written with backslashes does not.
bool FirebaseSettings::IsAndroidValid() const {
  return !AndroidJsonPath.empty() &&
         AndroidJsonPath.find("Assets/StreamingAssets/google-services.json") != std::string::npos;
}

bool FirebaseSettings::IsiOSValid() const {
  return !iOSJsonPath.empty() &&
         iOSJsonPath.find("Assets/StreamingAssets/GoogleService-Info.plist") != std::string::npos;
}

void GameAnalyticsSettings::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  f.Field("submitFpsAverage", submitFpsAverage);
  f.Field("submitFpsCritical", submitFpsCritical);
  f.Field("androidGameKey", androidGameKey);
  f.Field("androidSecretKey", androidSecretKey);
  f.Field("iosGameKey", iosGameKey);
  f.Field("iosSecretKey", iosSecretKey);
  f.Field("webGameKey", webGameKey);
  f.Field("webSecretKey", webSecretKey);
}

// Only a text of length zero counts as empty; a single space passes. With the name "appID" the
// message reads "appID is not set".
void MorvelSDKUtils::CheckIfEmpty(const std::string& value, const std::string& name) {
  if (value.empty()) throw std::runtime_error(name + " is not set");
}

// Scene object references go through FieldObject instead of the Field call used for plain values.
void InterstitialBehaviour::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  ink::FieldObject(f, "MorvelInterstitialTitle", MorvelInterstitialTitle);
  ink::FieldObject(f, "MorvelInterstitialCloseButton", MorvelInterstitialCloseButton);
}

void RewardBehaviour::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  ink::FieldObject(f, "MorvelRewardedTitle", MorvelRewardedTitle);
  ink::FieldObject(f, "MorvelRewardedStatus", MorvelRewardedStatus);
  ink::FieldObject(f, "MorvelRewardedCloseButton", MorvelRewardedCloseButton);
  ink::FieldObject(f, "MorvelRewardedButton", MorvelRewardedButton);
}

}  // namespace sdk
