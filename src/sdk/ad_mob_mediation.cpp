/*
 * Drives the ads service behind the mediation interface. Start-up must come first: its status
 * callback marks the mediation as initialised, readies the banner controller and requests the
 * first interstitial and rewarded ads. Show, load and hide requests are then passed straight to
 * the controller for that ad kind, which owns the retry and callback handling. Paid impressions
 * travel the other way, through a static function that builds a revenue record and hands it to the
 * analytics facade.
 */
#include "sdk/ad_mob_mediation.h"

#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "sdk/analytics.h"
#include "sdk/mediation.h"

namespace sdk {

INK_TYPE(AdMobSettings, ink::Component) {}

void AdMobSettings::Serialize(ink::Fields& f) {
  Super::Serialize(f);
  f.Field("androidAppId", androidAppId);
  f.Field("androidBannerId", androidBannerId);
  f.Field("androidInterstitialId", androidInterstitialId);
  f.Field("androidRewardedId", androidRewardedId);
  f.Field("iosAppId", iosAppId);
  f.Field("iosBannerId", iosBannerId);
  f.Field("iosInterstitialId", iosInterstitialId);
  f.Field("iosRewardedId", iosRewardedId);
  f.Field("_adColonyAdapter", _adColonyAdapter);
  f.Field("_appLovinAdapter", _appLovinAdapter);
  f.Field("_metaAdapter", _metaAdapter);
  f.Field("_mintegralAdapter", _mintegralAdapter);
  f.Field("_pangleAdapter", _pangleAdapter);
  f.Field("_tapjoyAdapter", _tapjoyAdapter);
  f.Field("_vungleAdapter", _vungleAdapter);
}

AdMobMediation::AdMobMediation()
    : _interstitialAdController(std::make_unique<InterstitialAdController>()),
      _rewardedAdController(std::make_unique<RewardedAdController>()),
      _bannerViewController(std::make_unique<BannerViewController>()) {}

void AdMobMediation::Initialize(Callback onInitialized) {
  ink::services::AdsClient& ads = ink::services::Services().ads;
  ads.SetRaiseAdEventsOnMainThread(true);  // before anything else of the service
  ads.SetiOSAppPauseOnBackground(true);
  // The service may answer after this object has been destroyed. The lambda therefore holds a weak
  // reference to life_, which expires together with the object, and checks it before touching
  // this.
  std::weak_ptr<int> life = life_;
  ads.Initialize([this, life, onInitialized](const ink::services::InitializationStatus* status) {
    if (!life.expired()) OnStatus(status, onInitialized);
  });
}

void AdMobMediation::OnStatus(const ink::services::InitializationStatus* status,
                              const Callback& onInitialized) {
  // On a null status nothing is loaded, the completion callback is not run and IsInitialized()
  // stays false.
  if (!status) {
    ink::Log::Error("Google Mobile Ads initialization failed.");
    return;
  }
  // The callback runs before the flag is set, so IsInitialized() still returns false inside it. A
  // banner load requested there is only recorded, because the banner controller is initialised two
  // steps later.
  if (onInitialized) onInitialized();
  _isInitialized = true;
  _bannerViewController->Initialize();
  _interstitialAdController->LoadAd();
  _rewardedAdController->LoadAd();
}

// The tag asks the opposite question to the parameter, hence the swap: true (old enough) gives
// ConsentTag::False, and false gives ConsentTag::True.
void AdMobMediation::SetUserIsAboveRequiredAge(bool consent) {
  ink::services::RequestConfiguration configuration;
  configuration.tagForUnderAgeOfConsent =
      consent ? ink::services::ConsentTag::False : ink::services::ConsentTag::True;
  ink::services::Services().ads.SetRequestConfiguration(configuration);
}

void AdMobMediation::ShowRewardedVideoAd(Callback onRewarded, Callback onFailed) {
  _rewardedAdController->ShowAd(std::move(onRewarded), std::move(onFailed));
}

void AdMobMediation::ShowInterstitialAd(Callback onInterstitialFinished,
                                        Callback onInterstitialFailed) {
  _interstitialAdController->ShowAd(std::move(onInterstitialFinished),
                                    std::move(onInterstitialFailed));
}

void AdMobMediation::LoadBannerAd(BannerSize size, BannerPosition position) {
  _bannerViewController->LoadAd(size, position);
}

void AdMobMediation::ShowBannerAd() {
  _bannerViewController->ShowAd();
}
void AdMobMediation::HideBannerAd() {
  _bannerViewController->HideAd();
}
void AdMobMediation::DestroyBannerAd() {
  _bannerViewController->DestroyAd();
}

AdType AdMobMediation::_getType(const std::string& adType) {
  if (adType == "Interstitial") return AdType::Interstitial;
  if (adType == "Rewarded") return AdType::Reward;
  if (adType == "Banner") return AdType::Banner;
  // An unknown text is reported as an interstitial, so it also takes the interstitial location in
  // the revenue record.
  return AdType::Interstitial;
}

void AdMobMediation::OnAdRevenuePaidEvent(const std::string& adUnitId,
                                          const ink::services::AdValue&, const std::string& adType,
                                          const ink::services::ResponseInfo& info) {
  AdRevenueData data;
  data.adType = _getType(adType);
  // Only the two full-screen kinds have a location, read from the mediation facade at the time of
  // the report; a banner gets the text "none".
  data.adLocation = data.adType == AdType::Interstitial ? Mediation::InterstitialLocation()
                    : data.adType == AdType::Reward     ? Mediation::RewardedLocation()
                                                        : std::string("none");
  data.AdID = adUnitId;
  // Without adapter information the provider stays empty rather than failing the report.
  if (info.loadedAdapterResponseInfo)
    data.adProvider = info.loadedAdapterResponseInfo->adSourceName;
  // The record lives on this stack frame, so a provider must copy what it wants to keep after the
  // call returns.
  Analytics::TrackAdRevenue(&data);
}

}  // namespace sdk
