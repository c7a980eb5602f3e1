#pragma once
// The ads provider: starts the ads service (main-thread delivery first), hands the facade's
// requests to its interstitial, rewarded and banner controllers, passes the age consent on as the
// under-age-of-consent tag, and turns every paid impression into an AdRevenueData report.
// AdMobSettings holds the ad identifiers. Main thread only.

#include <memory>
#include <string>

#include "engine/services/ads_types.h"
#include "framework/singleton.h"
#include "sdk/analytics_types.h"
#include "sdk/banner_view_controller.h"
#include "sdk/full_screen_ad_controllers.h"
#include "sdk/i_mediation.h"

namespace sdk {

class AdMobSettings : public ink::Singleton<AdMobSettings> {
  INK_OBJECT(AdMobSettings, ink::Singleton<AdMobSettings>)
 public:
  void Serialize(ink::Fields& f) override;

  const std::string& AppId() const { return androidAppId; }
  const std::string& InterstitialId() const { return androidInterstitialId; }
  const std::string& RewardedId() const { return androidRewardedId; }
  const std::string& BannerId() const { return androidBannerId; }

  std::string androidAppId;
  std::string androidBannerId;
  std::string androidInterstitialId;
  std::string androidRewardedId;
  std::string iosAppId;
  std::string iosBannerId;
  std::string iosInterstitialId;
  std::string iosRewardedId;

 private:
  bool _adColonyAdapter = false;
  bool _appLovinAdapter = false;
  bool _metaAdapter = false;
  bool _mintegralAdapter = false;
  bool _pangleAdapter = false;
  bool _tapjoyAdapter = false;
  bool _vungleAdapter = false;
};

class AdMobMediation : public IMediation, public IInitiable {
 public:
  AdMobMediation();

  bool IsInitialized() const override { return _isInitialized; }
  /// Turns on main-thread delivery, then starts the service; on a status: reports completion,
  /// then initialises the banner and loads the interstitial and the rewarded ads.
  void Initialize(Callback onInitialized) override;

  void SetUserIsAboveRequiredAge(bool consent) override;
  void ShowRewardedVideoAd(Callback onRewarded, Callback onFailed) override;
  void ShowInterstitialAd(Callback onInterstitialFinished, Callback onInterstitialFailed) override;
  void LoadBannerAd(BannerSize size, BannerPosition position) override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  void DestroyBannerAd() override;

  /// The revenue report of one paid impression (ad kind "Interstitial", "Rewarded" or "Banner").
  static void OnAdRevenuePaidEvent(const std::string& adUnitId, const ink::services::AdValue& value,
                                   const std::string& adType,
                                   const ink::services::ResponseInfo& info);
  /// Exact names; any other text gives Interstitial.
  static AdType _getType(const std::string& adType);

  // Tests.
  InterstitialAdController& Interstitial() { return *_interstitialAdController; }
  RewardedAdController& Rewarded() { return *_rewardedAdController; }
  BannerViewController& Banner() { return *_bannerViewController; }

 private:
  void OnStatus(const ink::services::InitializationStatus* status, const Callback& onInitialized);

  bool _isInitialized = false;
  std::unique_ptr<InterstitialAdController> _interstitialAdController;
  std::unique_ptr<RewardedAdController> _rewardedAdController;
  std::unique_ptr<BannerViewController> _bannerViewController;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace sdk
