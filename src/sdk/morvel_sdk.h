#pragma once
// The SDK layer's scene component. It owns the plug-in registry, creates the main-thread
// dispatcher's object at its creation, and at its start starts every start-up plug-in with one
// shared completion count; when the last report arrives it sends the open events
// (Analytics::OnInitialized). The facades reach the plug-ins through its instance.

#include <memory>
#include <string>

#include "engine/services/firebase_app_client.h"
#include "framework/singleton.h"
#include "sdk/morvel_sdks.h"

namespace sdk {

class FirebaseInit;

class MorvelSDK : public ink::Singleton<MorvelSDK> {
  INK_OBJECT(MorvelSDK, ink::Singleton<MorvelSDK>)
 public:
  MorvelSDK();

  /// The SDK layer's folder in the project (read by the remote-configuration settings).
  static const std::string _path;

  void Serialize(ink::Fields& f) override;
  void OnCreated() override;
  /// Starts the start-up plug-ins in registry order with one shared completion count.
  void OnStarted() override;

  /// The first registry element that is the remote-services start-up, or null; looked up anew.
  sdk::FirebaseInit* FirebaseInit() const;

  /// The plug-in registry, made at construction. Tests may put another in before the start.
  std::unique_ptr<MorvelSDKs> _morvelSDKs;
  /// The default app, kept by the remote-services start-up; nothing reads it.
  ink::services::FirebaseApp* firebaseApp = nullptr;

  // Package switches of the editor tooling; nothing on the device depends on them.
  bool _crazyGames = false;
  bool _adMob = true;
  bool _firebaseAnalytics = true;
  bool _gameAnalytics = true;
  bool _byteBrewAnalytics = true;
  bool _facebookAnalytics = false;
  bool _singularAnalytics = false;
  bool _firebaseRemoteConfig = true;
  bool _firebaseCrashlytics = true;
  bool _firebaseMessaging = false;
};

}  // namespace sdk
