/*
 * Turns a static ad request into one call on each mediation plug-in. A request method wraps its
 * plug-in call in a lambda and hands it to _call, which fetches the plug-in list through the
 * MorvelSDK instance on each request. The plug-in methods take no location argument, so the
 * full-screen requests put it in static state that the accessors expose.
 */
#include "sdk/mediation.h"

#include <exception>

#include "engine/core/log.h"
#include "sdk/morvel_sdk.h"

namespace sdk {

void Mediation::_call(const std::function<void(IMediation&)>& action) {
  try {
    MorvelSDK* morvel = ink::Singleton<MorvelSDK>::Instance();
    for (IMediation* plugin : morvel->_morvelSDKs->Mediations()) action(*plugin);
  } catch (const std::exception& e) {
    ink::Log::Error(std::string("Mediation error: ") + e.what());
  } catch (...) {
    // Something thrown that is not a std::exception has no what() to log.
    ink::Log::Error("Mediation error: unknown failure");
  }
}

void Mediation::ShowRewardedVideoAd(const std::string& location, Callback onRewarded,
                                    Callback onFailed) {
  // Stored before the fan-out, so a plug-in that asks RewardedLocation() during the call gets this
  // request's value.
  _rewardedLocation = location;
  _call([&](IMediation& m) { m.ShowRewardedVideoAd(onRewarded, onFailed); });
}

void Mediation::ShowInterstitialAd(const std::string& location, Callback onInterstitialFinished,
                                   Callback onInterstitialFailed) {
  _interstitialLocation = location;
  _call([&](IMediation& m) { m.ShowInterstitialAd(onInterstitialFinished, onInterstitialFailed); });
}

void Mediation::LoadBannerAd(BannerSize size, BannerPosition position) {
  _call([&](IMediation& m) { m.LoadBannerAd(size, position); });
}

void Mediation::ShowBannerAd() {
  _call([](IMediation& m) { m.ShowBannerAd(); });
}

void Mediation::HideBannerAd() {
  _call([](IMediation& m) { m.HideBannerAd(); });
}

void Mediation::DestroyBannerAd() {
  _call([](IMediation& m) { m.DestroyBannerAd(); });
}

void Mediation::ResetForTests() {
  _interstitialLocation = "interstitialLocation";
  _rewardedLocation = "rewardedLocation";
}

}  // namespace sdk
