#pragma once
// The simulated ads service's ad objects: a full-screen ad (interstitial or rewarded) and a
// banner view. Each raises its events on the main thread; an ad that is destroyed raises none.
// Presenters and tests report what happened on screen through the Report calls.

#include <functional>
#include <memory>
#include <string>

#include "engine/services/ads_types.h"
#include "engine/services/service_record.h"

namespace ink::services {

class AdPresenter;

/// What ads share with the client that made them (the record, the answers, the presenter).
struct AdsCore {
  CallRecorder recorder{"Ads",
                        {"SetRaiseAdEventsOnMainThread", "SetiOSAppPauseOnBackground", "Initialize",
                         "SetRequestConfiguration", "Load", "CreateBannerView", "Show", "Destroy",
                         "Paid", "ShowFailed", "Closed", "Reward", "BannerLoad", "BannerShow",
                         "BannerHide", "BannerDestroy"}};
  AdsSettings settings;
  std::shared_ptr<AdPresenter> presenter;
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(std::shared_ptr<AdsCore> core, AdFormat format, std::string unitId,
               ResponseInfo info);

  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void(const AdError&)> OnAdFullScreenContentFailed;
  std::function<void()> OnAdFullScreenContentClosed;

  AdFormat Format() const { return format_; }
  const std::string& UnitId() const { return unitId_; }
  /// Loaded, not destroyed, not shown yet and not expired.
  bool CanShowAd() const { return !destroyed_ && !shown_ && !expired_; }
  /// Interstitial show.
  void Show();
  /// Rewarded show; `onUserEarnedReward` belongs to this show and runs even after the close.
  void Show(std::function<void(const Reward&)> onUserEarnedReward);
  void Destroy();
  ResponseInfo GetResponseInfo() const { return info_; }
  bool IsDestroyed() const { return destroyed_; }
  bool IsShowing() const { return showing_; }
  /// Tests: the service no longer allows this ad to show.
  void Expire() { expired_ = true; }

  // What happened on screen; main thread.
  void ReportPaid(const AdValue& value);
  void ReportFailed(const AdError& error);
  void ReportClosed();
  void ReportReward();

 private:
  void Present();

  std::shared_ptr<AdsCore> core_;
  AdFormat format_;
  std::string unitId_;
  ResponseInfo info_;
  std::function<void(const Reward&)> onReward_;
  bool destroyed_ = false;
  bool shown_ = false;
  bool showing_ = false;
  bool expired_ = false;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(std::shared_ptr<AdsCore> core, std::string unitId, AdSize size, AdPosition position);

  std::function<void()> OnBannerAdLoaded;
  std::function<void(const AdError&)> OnBannerAdLoadFailed;
  std::function<void(const AdValue&)> OnAdPaid;
  std::function<void()> OnAdFullScreenContentClosed;

  /// Loads (again) with a request; the answer comes on a later frame.
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();
  ResponseInfo GetResponseInfo() const { return info_; }

  const std::string& UnitId() const { return unitId_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  bool IsDestroyed() const { return destroyed_; }

  // What happened on screen; main thread.
  void ReportPaid(const AdValue& value);
  void ReportClosed();

 private:
  void Answer(LoadSettings::Outcome outcome, const LoadSettings& s);

  std::shared_ptr<AdsCore> core_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  ResponseInfo info_;
  bool loaded_ = false;
  bool visible_ = true;
  bool destroyed_ = false;
};

/// Runs `fn` on the main thread after `frames` frames (at least one), on the frame loop.
void RunAfterFrames(int frames, std::function<void()> fn);
/// The next answer of a load: the first scripted one, else the standing one.
LoadSettings::Outcome TakeOutcome(LoadSettings& s);

}  // namespace ink::services
