#pragma once
// The static ads facade. A full-screen request first remembers its location (the placement
// name), then goes to every mediation plug-in of the registry inside one guard: a failure ends
// that call's fan-out and becomes the one error line "Mediation error: " + message. The
// callbacks go to the plug-ins unchanged. Main thread only.

#include <functional>
#include <string>

#include "sdk/i_mediation.h"

namespace sdk {

class Mediation {
 public:
  static void ShowRewardedVideoAd(const std::string& location, Callback onRewarded = {},
                                  Callback onFailed = {});
  static void ShowInterstitialAd(const std::string& location, Callback onInterstitialFinished = {},
                                 Callback onInterstitialFailed = {});
  static void LoadBannerAd(BannerSize size, BannerPosition position);
  static void ShowBannerAd();
  static void HideBannerAd();
  static void DestroyBannerAd();

  /// The location of the latest interstitial request ("interstitialLocation" before any).
  static const std::string& InterstitialLocation() { return _interstitialLocation; }
  /// The location of the latest rewarded request ("rewardedLocation" before any).
  static const std::string& RewardedLocation() { return _rewardedLocation; }

  /// Tests only: the locations as at process start.
  static void ResetForTests();

 private:
  static void _call(const std::function<void(IMediation&)>& action);

  static inline std::string _interstitialLocation = "interstitialLocation";
  static inline std::string _rewardedLocation = "rewardedLocation";
};

}  // namespace sdk
