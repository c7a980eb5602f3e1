#pragma once
// The ads plug-in contract: every operation does nothing unless a plug-in takes it up. The
// facade `Mediation` hands requests to every mediation plug-in of the registry.

#include "sdk/morvel_sdk_plugin.h"

namespace sdk {

enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3 };
enum class BannerPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

class IMediation : public virtual IMorvelSDKPlugin {
 public:
  virtual void SetUserIsAboveRequiredAge(bool /*consent*/) {}
  virtual void SetTermsAndConditionsAcceptance(bool /*consent*/) {}
  virtual void SetAnalyticsTrackingConsentGranted(bool /*consent*/) {}
  virtual void SetTailoredAdsConsentGranted(bool /*consent*/) {}
  virtual void ShowRewardedVideoAd(Callback /*onRewarded*/, Callback /*onFailed*/) {}
  virtual void ShowInterstitialAd(Callback /*onInterstitialFinished*/,
                                  Callback /*onInterstitialFailed*/) {}
  virtual void LoadBannerAd(BannerSize, BannerPosition) {}
  virtual void ShowBannerAd() {}
  virtual void HideBannerAd() {}
  virtual void DestroyBannerAd() {}
};

}  // namespace sdk
