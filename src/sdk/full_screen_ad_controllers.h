#pragma once
// The interstitial and rewarded ad controllers: each holds at most one ad of the ads service,
// loads it, shows it on request, reacts to its events, and reloads with back-off after a
// failure. Everything runs on the main thread.

#include <memory>
#include <string>

#include "engine/services/ad_objects.h"
#include "sdk/ad_mob_retry_helper.h"

namespace sdk {

class InterstitialAdController : public AdMobRetryHelper {
 public:
  InterstitialAdController() = default;
  ~InterstitialAdController() override;
  /// The settings' android interstitial id, read on every use.
  std::string AdUnitId() const;
  bool IsAdAvaliable() const override { return _interstitialAd && _interstitialAd->CanShowAd(); }
  void LoadAd() override;
  /// Runs `onInterstitialFailed` at once when no ad is ready; `onInterstitialFinished` when the
  /// shown ad closes.
  void ShowAd(Callback onInterstitialFinished, Callback onInterstitialFailed);
  void DestroyAd();
  /// The held ad (tests).
  ink::services::FullScreenAd* HeldAd() const { return _interstitialAd.get(); }

 private:
  void RegisterEventHandlers(const std::shared_ptr<ink::services::FullScreenAd>& ad);
  std::shared_ptr<ink::services::FullScreenAd> _interstitialAd;
};

class RewardedAdController : public AdMobRetryHelper {
 public:
  RewardedAdController() = default;
  ~RewardedAdController() override;
  /// The settings' android rewarded id, read on every use.
  std::string AdUnitId() const;
  bool IsAdAvaliable() const override { return _rewardedAd && _rewardedAd->CanShowAd(); }
  void LoadAd() override;
  /// Runs `onFailed` at once when no ad is ready; `onRewarded` when the reward is earned (also
  /// when the service reports it after the close). Closing without the reward runs nothing.
  void ShowAd(Callback onRewarded, Callback onFailed);
  void DestroyAd();
  ink::services::FullScreenAd* HeldAd() const { return _rewardedAd.get(); }

 private:
  void RegisterEventHandlers(const std::shared_ptr<ink::services::FullScreenAd>& ad);
  std::shared_ptr<ink::services::FullScreenAd> _rewardedAd;
};

}  // namespace sdk
