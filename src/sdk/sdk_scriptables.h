#pragma once
// The bindable assets through which data wires controls and events to the SDK's facades:
// analytics, ads (banners are reached only this way) and consent. Methods are registered by
// name so that bound events can call them.

#include <string>

#include "engine/core/asset.h"

namespace sdk {

class AnalyticsScriptable : public ink::Asset {
  INK_OBJECT(AnalyticsScriptable, ink::Asset)
 public:
  /// A design event without value and fields.
  void TrackDesignEvent(std::string eventName);
  void HappyTime();
  void GameplayStarted();
  void GameplayStopped();
};

class MediationScriptable : public ink::Asset {
  INK_OBJECT(MediationScriptable, ink::Asset)
 public:
  /// Always a Banner-size banner at the Bottom.
  void LoadBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  void DestroyBannerAd();
  /// An interstitial at `location`, without callbacks.
  void ShowInterstitialAd(std::string location);
};

class GDPRScriptable : public ink::Asset {
  INK_OBJECT(GDPRScriptable, ink::Asset)
 public:
  void SetAnalyticsTrackingConsentGranted(bool consent);
  void SetTailoredAdsConsentGranted(bool consent);
  void SetTermsAndConditionsAcceptance(bool consent);
  void SetUserIsAboveRequiredAge(bool consent);
};

}  // namespace sdk
