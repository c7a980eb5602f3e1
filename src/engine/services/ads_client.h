#pragma once
// Simulated ads service (start-up, request configuration, interstitial, rewarded and banner
// ads, paid events). Completion calls and ad events come on the main thread, on a later frame,
// through the frame loop; shows go to the AdPresenter in use (headless by default). Every call
// is recorded (see CallRecorder). Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ad_objects.h"
#include "engine/services/ad_presenter.h"
#include "engine/services/ads_types.h"

namespace ink::services {

class AdsClient {
 public:
  using LoadDone = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

  AdsClient();

  CallRecorder& Recorder() { return core_->recorder; }
  AdsSettings& Settings() { return core_->settings; }
  /// The presenter of later shows (null: shows put nothing up and never answer).
  void SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    core_->presenter = std::move(presenter);
  }

  void SetRaiseAdEventsOnMainThread(bool on);
  bool RaisesAdEventsOnMainThread() const { return mainThread_; }
  void SetiOSAppPauseOnBackground(bool on);
  /// `done` gets the status, or null when the start-up yields none.
  void Initialize(std::function<void(const InitializationStatus*)> done);
  void SetRequestConfiguration(const RequestConfiguration& configuration);
  const RequestConfiguration& GetRequestConfiguration() const { return configuration_; }

  void LoadInterstitialAd(const std::string& unitId, const AdRequest& request, LoadDone done);
  void LoadRewardedAd(const std::string& unitId, const AdRequest& request, LoadDone done);
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                               AdPosition position);

  /// Tests: the latest ad object of a format handed out (null when none).
  std::shared_ptr<FullScreenAd> LastAd(AdFormat format) const;
  std::shared_ptr<BannerView> LastBanner() const { return lastBanner_.lock(); }

 private:
  void Load(AdFormat format, const std::string& unitId, LoadDone done);

  std::shared_ptr<AdsCore> core_;
  bool mainThread_ = false;
  RequestConfiguration configuration_;
  std::weak_ptr<FullScreenAd> lastInterstitial_;
  std::weak_ptr<FullScreenAd> lastRewarded_;
  std::weak_ptr<BannerView> lastBanner_;
  int loads_ = 0;
};

}  // namespace ink::services
