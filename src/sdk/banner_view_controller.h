#pragma once
// The banner controller: one banner view of the ads service, created at the first load after
// the ads start-up, reloaded on every later load, shown when loaded if a show is pending, and
// destroyed only on request. Before the start-up a load only records size and position and a
// show only records that it is pending. Main thread only.

#include <memory>
#include <string>

#include "engine/services/ad_objects.h"
#include "sdk/ad_mob_retry_helper.h"
#include "sdk/i_mediation.h"

namespace sdk {

class BannerViewController : public AdMobRetryHelper {
 public:
  BannerViewController() = default;
  ~BannerViewController() override;

  /// The settings' android banner id, read on every use.
  std::string AdUnitId() const;
  /// A view exists (loaded or not).
  bool IsAdAvaliable() const override { return _bannerView != nullptr; }
  void LoadAd(BannerSize size, BannerPosition position);
  void LoadAd() override;
  void ShowAd();
  void HideAd();
  void DestroyAd();
  /// The ads start-up has succeeded: loads when a show is pending.
  void Initialize();

  // Tests.
  ink::services::BannerView* View() const { return _bannerView.get(); }
  bool CalledToShow() const { return _calledToShow; }

 private:
  void CreateBannerView();
  void ListenToAdEvents();

  std::shared_ptr<ink::services::BannerView> _bannerView;
  BannerSize _size = BannerSize::Banner;
  BannerPosition _position = BannerPosition::Top;
  bool _initialized = false;
  bool _calledToShow = false;
};

}  // namespace sdk
