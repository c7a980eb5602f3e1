#pragma once
// Settings records of the services' own set-up outside the program, and the two placeholder
// ad screens. Their values travel with the scene; nothing on the device reads them.

#include <string>

#include "engine/core/scene_object.h"
#include "framework/singleton.h"

namespace sdk {

class ByteBrewMorvelSettings : public ink::Singleton<ByteBrewMorvelSettings> {
  INK_OBJECT(ByteBrewMorvelSettings, ink::Singleton<ByteBrewMorvelSettings>)
 public:
  void Serialize(ink::Fields& f) override;
  bool withPushNotifications = false;
  bool iosEnabled = false;
  std::string iosGameID;
  std::string iosSDKKey;
  bool androidEnabled = false;
  std::string androidGameID;
  std::string androidSDKKey;
};

class FacebookAnalyticsSettings : public ink::Singleton<FacebookAnalyticsSettings> {
  INK_OBJECT(FacebookAnalyticsSettings, ink::Singleton<FacebookAnalyticsSettings>)
 public:
  void Serialize(ink::Fields& f) override;
  std::string appName;
  std::string appID;
  std::string clientToken;
  std::string androidKeystorePath = "Assets/GameAssets/user.keystore";
};

class FirebaseSettings : public ink::Singleton<FirebaseSettings> {
  INK_OBJECT(FirebaseSettings, ink::Singleton<FirebaseSettings>)
 public:
  void Serialize(ink::Fields& f) override;
  /// Not empty and holds "Assets/StreamingAssets/google-services.json" (case-sensitive).
  bool IsAndroidValid() const;
  /// Not empty and holds "Assets/StreamingAssets/GoogleService-Info.plist" (case-sensitive).
  bool IsiOSValid() const;
  std::string AndroidJsonPath;
  std::string iOSJsonPath;
};

/// The key fields are empty in the game's own data; they get values only from the editor.
class GameAnalyticsSettings : public ink::Singleton<GameAnalyticsSettings> {
  INK_OBJECT(GameAnalyticsSettings, ink::Singleton<GameAnalyticsSettings>)
 public:
  void Serialize(ink::Fields& f) override;
  bool submitFpsAverage = true;
  bool submitFpsCritical = true;
  std::string androidGameKey;
  std::string androidSecretKey;
  std::string iosGameKey;
  std::string iosSecretKey;
  std::string webGameKey;
  std::string webSecretKey;
};

class MorvelSDKUtils {
 public:
  /// Throws std::runtime_error(name + " is not set") when value is empty.
  static void CheckIfEmpty(const std::string& value, const std::string& name);
};

/// Placeholder interstitial screen: references to its user-interface elements.
class InterstitialBehaviour : public ink::Component {
  INK_OBJECT(InterstitialBehaviour, ink::Component)
 public:
  void Serialize(ink::Fields& f) override;
  ink::Ref<ink::SceneObject> MorvelInterstitialTitle;
  ink::Ref<ink::SceneObject> MorvelInterstitialCloseButton;
};

/// Placeholder rewarded screen: references to its user-interface elements.
class RewardBehaviour : public ink::Component {
  INK_OBJECT(RewardBehaviour, ink::Component)
 public:
  void Serialize(ink::Fields& f) override;
  ink::Ref<ink::SceneObject> MorvelRewardedTitle;
  ink::Ref<ink::SceneObject> MorvelRewardedStatus;
  ink::Ref<ink::SceneObject> MorvelRewardedCloseButton;
  ink::Ref<ink::SceneObject> MorvelRewardedButton;
};

}  // namespace sdk
