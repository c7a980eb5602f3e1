/*
 * Drives the life of interstitial and rewarded ads through the ads service: load, show, react,
 * load again. A successful load stores the ad, resets the retry count and attaches handlers; a
 * failed load or show goes to the back-off in AdMobRetryHelper, and a close requests the next ad
 * directly. Callers' callbacks are kept in members while an ad is on screen and cleared once it
 * fails or closes. The two controllers differ mainly in how success is reported: on close for an
 * interstitial, through the reward for a rewarded ad.
 */
#include "sdk/full_screen_ad_controllers.h"

#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "sdk/ad_mob_mediation.h"

namespace sdk {
namespace {

using ink::services::AdError;
using ink::services::AdValue;
using ink::services::FullScreenAd;

ink::services::AdsClient& Ads() {
  return ink::services::Services().ads;
}

// An ad that outlives its controller (a presenter may still hold it) must not call back.
void Detach(const std::shared_ptr<FullScreenAd>& ad) {
  if (!ad) return;
  // These three handlers capture the controller as a raw pointer, so they must be cleared before
  // it goes away.
  ad->OnAdPaid = nullptr;
  ad->OnAdFullScreenContentFailed = nullptr;
  ad->OnAdFullScreenContentClosed = nullptr;
}

}  // namespace

InterstitialAdController::~InterstitialAdController() {
  Detach(_interstitialAd);
}

std::string InterstitialAdController::AdUnitId() const {
  return ink::Singleton<AdMobSettings>::Instance()->androidInterstitialId;
}

void InterstitialAdController::LoadAd() {
  // An ad still held is destroyed first, which keeps the controller to one ad and makes
  // IsAdAvaliable false until the new load succeeds.
  if (_interstitialAd) DestroyAd();
  std::weak_ptr<int> life = Life();
  Ads().LoadInterstitialAd(
      AdUnitId(), {}, [this, life](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
        // The answer may arrive after the controller is gone; this test has to come before any
        // member is touched.
        if (life.expired()) return;
        if (error) {
          ReloadAdAfterFailure();
          ink::Log::Error("Interstitial ad failed to load an ad with error : " + error->ToString());
        } else if (ad) {
          _interstitialAd = ad;
          ResetRetryAttempt();
          RegisterEventHandlers(ad);
        } else {
          ReloadAdAfterFailure();
          ink::Log::Error(
              "Unexpected error: Interstitial load event fired with null ad and null error.");
        }
      });
}

void InterstitialAdController::ShowAd(Callback onInterstitialFinished,
                                      Callback onInterstitialFailed) {
  _onAdFinished = std::move(onInterstitialFinished);
  if (IsAdAvaliable()) {
    // Stored before Show, so that an event raised during the call already finds its callback.
    _onAdFailed = std::move(onInterstitialFailed);
    _interstitialAd->Show();
    return;
  }
  RunCallback(onInterstitialFailed);  // a failure here skips the back-off and the line
  ReloadAdAfterFailure();
  ink::Log::Error("Interstitial ad is not ready yet.");
}

void InterstitialAdController::DestroyAd() {
  // Makes a repeated call harmless, as the pointer is cleared after the first one.
  if (!_interstitialAd) return;
  _interstitialAd->Destroy();
  _interstitialAd = nullptr;
}

void InterstitialAdController::RegisterEventHandlers(const std::shared_ptr<FullScreenAd>& ad) {
  std::weak_ptr<FullScreenAd> weakAd = ad;  // the ad holds its handlers: no cycle
  ad->OnAdPaid = [this, weakAd](const AdValue& value) {
    // The response info comes from the ad itself, so the revenue report is skipped when the ad no
    // longer exists.
    if (auto a = weakAd.lock())
      AdMobMediation::OnAdRevenuePaidEvent(AdUnitId(), value, "Interstitial", a->GetResponseInfo());
  };
  // The callback runs before the members are cleared, since clearing first would leave nothing to
  // run.
  ad->OnAdFullScreenContentFailed = [this](const AdError&) {
    RunCallback(_onAdFailed);
    ReloadAdAfterFailure();
    _onAdFinished = nullptr;
    _onAdFailed = nullptr;
  };
  ad->OnAdFullScreenContentClosed = [this] {
    RunCallback(_onAdFinished);
    ResetRetryAttempt();
    // If the closed ad is still held, LoadAd destroys it before asking for its replacement.
    LoadAd();
    _onAdFinished = nullptr;
    _onAdFailed = nullptr;
  };
}

RewardedAdController::~RewardedAdController() {
  Detach(_rewardedAd);
}

std::string RewardedAdController::AdUnitId() const {
  return ink::Singleton<AdMobSettings>::Instance()->androidRewardedId;
}

void RewardedAdController::LoadAd() {
  if (_rewardedAd) DestroyAd();
  std::weak_ptr<int> life = Life();
  Ads().LoadRewardedAd(
      AdUnitId(), {}, [this, life](std::shared_ptr<FullScreenAd> ad, const AdError* error) {
        if (life.expired()) return;
        if (error) {
          ReloadAdAfterFailure();
          ink::Log::Error("Rewarded ad failed to load an ad with error : " + error->ToString());
        } else if (ad) {
          _rewardedAd = ad;
          ResetRetryAttempt();
          RegisterEventHandlers(ad);
        } else {
          ReloadAdAfterFailure();
          ink::Log::Error(
              "Unexpected error: Rewarded load event fired with null ad and null error.");
        }
      });
}

void RewardedAdController::ShowAd(Callback onRewarded, Callback onFailed) {
  if (IsAdAvaliable()) {
    _onAdFailed = std::move(onFailed);
    // The reward belongs to this request, not to the controller.
    _rewardedAd->Show([onRewarded](const ink::services::Reward&) { RunCallback(onRewarded); });
    return;
  }
  // Run straight from the argument; _onAdFailed is set only when an ad is really shown.
  RunCallback(onFailed);
  ReloadAdAfterFailure();
  ink::Log::Error("Rewarded ad is not ready yet.");
}

void RewardedAdController::DestroyAd() {
  if (!_rewardedAd) return;
  _rewardedAd->Destroy();
  _rewardedAd = nullptr;
}

void RewardedAdController::RegisterEventHandlers(const std::shared_ptr<FullScreenAd>& ad) {
  std::weak_ptr<FullScreenAd> weakAd = ad;
  ad->OnAdPaid = [this, weakAd](const AdValue& value) {
    if (auto a = weakAd.lock())
      AdMobMediation::OnAdRevenuePaidEvent(AdUnitId(), value, "Rewarded", a->GetResponseInfo());
  };
  ad->OnAdFullScreenContentFailed = [this](const AdError&) {
    RunCallback(_onAdFailed);
    ReloadAdAfterFailure();
    _onAdFailed = nullptr;
  };
  // No callback runs on close, because the reward has its own path through Show. Only the retry
  // count, the next load and the stored failure callback are dealt with.
  ad->OnAdFullScreenContentClosed = [this] {
    ResetRetryAttempt();
    LoadAd();
    _onAdFailed = nullptr;
  };
}

}  // namespace sdk
