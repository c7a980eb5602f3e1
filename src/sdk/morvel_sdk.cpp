#include "sdk/morvel_sdk.h"

#include "sdk/analytics.h"
#include "sdk/firebase_init.h"
#include "sdk/main_thread_dispatcher.h"

namespace sdk {

INK_TYPE(MorvelSDK, ink::Component) {}

const std::string MorvelSDK::_path = "Assets/GameAssets/_Immutable/MorvelSDK";

MorvelSDK::MorvelSDK() : _morvelSDKs(std::make_unique<MorvelSDKs>()) {}

void MorvelSDK::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  f.Field("_crazyGames", _crazyGames);
  f.Field("_adMob", _adMob);
  f.Field("_firebaseAnalytics", _firebaseAnalytics);
  f.Field("_gameAnalytics", _gameAnalytics);
  f.Field("_byteBrewAnalytics", _byteBrewAnalytics);
  f.Field("_facebookAnalytics", _facebookAnalytics);
  f.Field("_singularAnalytics", _singularAnalytics);
  f.Field("_firebaseRemoteConfig", _firebaseRemoteConfig);
  f.Field("_firebaseCrashlytics", _firebaseCrashlytics);
  f.Field("_firebaseMessaging", _firebaseMessaging);
}

void MorvelSDK::OnCreated() {
  Singleton<MorvelSDK>::OnCreated();
  // Also on a duplicate: its dispatcher is a duplicate too and removes itself.
  ink::SceneObject* o = Object().GetWorld().CreateObject("MainThreadDispatcher");
  o->AddComponent<MainThreadDispatcher>();
}

void MorvelSDK::OnStarted() {
  std::vector<IInitiable*> initiables = _morvelSDKs->Initiables();
  // Shared by the reports, so a report that comes after this component is gone still counts.
  auto count = std::make_shared<int>(static_cast<int>(initiables.size()));
  if (*count == 0) {
    Analytics::OnInitialized();
    return;
  }
  Callback onInitialized = [count] {
    if (--*count == 0) Analytics::OnInitialized();
  };
  // Nothing is caught: a failing start-up leaves this hook (the engine logs it), the later
  // plug-ins stay unstarted and the count never completes.
  for (IInitiable* plugin : initiables) plugin->Initialize(onInitialized);
}

sdk::FirebaseInit* MorvelSDK::FirebaseInit() const {
  for (const auto& p : _morvelSDKs->Plugins())
    if (auto f = dynamic_cast<sdk::FirebaseInit*>(p.get())) return f;
  return nullptr;
}

}  // namespace sdk
