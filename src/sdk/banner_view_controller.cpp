/*
 * Manages one banner view and a flag for a show that was requested too early. A load creates the
 * view if needed, attaches the event handlers and then requests an ad; the loaded event completes
 * a pending show. Size and position are stored separately from the view and are read only when a
 * view is created. Paid events are passed on to the mediation's revenue report.
 */
#include "sdk/banner_view_controller.h"

#include "engine/services/service_clients.h"
#include "sdk/ad_mob_mediation.h"

namespace sdk {
namespace {

using ink::services::AdPosition;
using ink::services::AdSize;

AdSize MapSize(BannerSize size) {
  switch (static_cast<int>(size)) {
    case 1:
      return AdSize::MediumRectangle;
    case 2:
      return AdSize::IABBanner;
    case 3:
      return AdSize::Leaderboard;
    default:
      return AdSize::Banner;
  }
}

AdPosition MapPosition(BannerPosition position) {
  int v = static_cast<int>(position);
  // Relies on both enumerations using the same numbers from 0 to 6; any other number becomes
  // Bottom.
  return v >= 0 && v <= 6 ? static_cast<AdPosition>(v) : AdPosition::Bottom;
}

}  // namespace

// The handlers capture this, and the shared view may outlive the controller, so they are cleared
// here. The view itself is not destroyed.
BannerViewController::~BannerViewController() {
  if (!_bannerView) return;
  _bannerView->OnBannerAdLoaded = nullptr;
  _bannerView->OnBannerAdLoadFailed = nullptr;
  _bannerView->OnAdPaid = nullptr;
  _bannerView->OnAdFullScreenContentClosed = nullptr;
}

std::string BannerViewController::AdUnitId() const {
  return ink::Singleton<AdMobSettings>::Instance()->androidBannerId;
}

void BannerViewController::LoadAd(BannerSize size, BannerPosition position) {
  // While a view exists, a new size or position waits for the next view, which is created after
  // DestroyAd.
  _size = size;
  _position = position;
  LoadAd();
}

void BannerViewController::LoadAd() {
  if (!_initialized) return;
  if (!_bannerView) CreateBannerView();
  _bannerView->LoadAd({});
}

void BannerViewController::CreateBannerView() {
  // DestroyAd also clears a pending show. LoadAd calls this function only when there is no view,
  // so a show requested earlier survives the creation.
  if (_bannerView) DestroyAd();
  _bannerView = ink::services::Services().ads.CreateBannerView(AdUnitId(), MapSize(_size),
                                                               MapPosition(_position));
  // Attached before LoadAd requests an ad, so the result of the first request is not missed.
  ListenToAdEvents();
}

void BannerViewController::ListenToAdEvents() {
  _bannerView->OnAdPaid = [this](const ink::services::AdValue& value) {
    ink::services::ResponseInfo info;
    if (_bannerView) info = _bannerView->GetResponseInfo();  // the view held at that moment
    AdMobMediation::OnAdRevenuePaidEvent(AdUnitId(), value, "Banner", info);
  };
  _bannerView->OnAdFullScreenContentClosed = [this] {
    ResetRetryAttempt();
    LoadAd();
  };
  _bannerView->OnBannerAdLoadFailed = [this](const ink::services::AdError&) {
    ReloadAdAfterFailure();
  };
  _bannerView->OnBannerAdLoaded = [this] {
    if (_calledToShow) ShowAd();
  };
}

void BannerViewController::ShowAd() {
  // Set first, so that without a view the request stays pending; with a view it is cleared again
  // after Show.
  _calledToShow = true;
  if (!_bannerView) return;
  _bannerView->Show();
  _calledToShow = false;
}

void BannerViewController::HideAd() {
  _calledToShow = false;
  if (_bannerView) _bannerView->Hide();
}

void BannerViewController::DestroyAd() {
  _calledToShow = false;
  if (!_bannerView) return;
  _bannerView->Destroy();
  _bannerView = nullptr;
}

void BannerViewController::Initialize() {
  bool pending = _calledToShow;
  _initialized = true;
  // Uses the stored size and position. An earlier load without a pending show is not repeated
  // here.
  if (pending) LoadAd();
}

}  // namespace sdk
