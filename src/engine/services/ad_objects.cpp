/*
 * Simulates ads without a network: calls are recorded, answers come from the shared settings, and
 * events reach the game through handler fields. Load answers and refused shows are delayed by at
 * least a frame, while the Report calls run their handlers at once. Ads must be owned by a
 * shared_ptr, because delayed work holds a reference to them. Destroy drops the event handlers,
 * which keeps later events of those kinds silent.
 */
#include "engine/services/ad_objects.h"

#include "engine/core/routine.h"
#include "engine/services/ad_presenter.h"

namespace ink::services {
namespace {

// Both parameters are taken by value so that they live in the coroutine while it waits; references
// could outlast the caller's objects.
Routine AfterFrames(int frames, std::function<void()> fn) {
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  fn();
}

ServiceValue Micros(const AdValue& v) {
  return ServiceValue(v.valueMicros);
}

}  // namespace

// Zero or a negative count still waits one frame, so an answer never arrives inside the call that
// asked for it and the caller has time to set its handlers.
void RunAfterFrames(int frames, std::function<void()> fn) {
  RunTask(AfterFrames(frames < 1 ? 1 : frames, std::move(fn)));
}

// Scripted outcomes are used up in order, one per load. With two queued, the third load gets the
// standing outcome.
LoadSettings::Outcome TakeOutcome(LoadSettings& s) {
  if (s.next.empty()) return s.outcome;
  LoadSettings::Outcome o = s.next.front();
  s.next.pop_front();
  return o;
}

FullScreenAd::FullScreenAd(std::shared_ptr<AdsCore> core, AdFormat format, std::string unitId,
                           ResponseInfo info)
    : core_(std::move(core)), format_(format), unitId_(std::move(unitId)), info_(std::move(info)) {}

void FullScreenAd::Show() {
  core_->recorder.Record({"",
                          "Show",
                          {{"format", std::string(AdFormatName(format_))}, {"unitId", unitId_}},
                          std::nullopt});
  Present();
}

void FullScreenAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
  // Stored before showing, so it is in place if the presenter reports during the call.
  onReward_ = std::move(onUserEarnedReward);
  Show();
}

void FullScreenAd::Present() {
  if (!CanShowAd()) {
    // The captured pointer keeps the ad alive until the delayed report, even if the game lets go
    // of it.
    auto self = shared_from_this();
    RunAfterFrames(1, [self] { self->ReportFailed({2, "The ad cannot be shown."}); });
    return;
  }
  // Set before the presenter runs, so it already sees the ad as showing. shown_ is not reset, so
  // an ad shows once and a second Show reports error 2.
  shown_ = showing_ = true;
  const ShowSettings& answer = format_ == AdFormat::Rewarded ? core_->settings.rewardedShow
                                                             : core_->settings.interstitialShow;
  if (core_->presenter) core_->presenter->Present(shared_from_this(), answer);
}

void FullScreenAd::Destroy() {
  core_->recorder.Record({"",
                          "Destroy",
                          {{"format", std::string(AdFormatName(format_))}, {"unitId", unitId_}},
                          std::nullopt});
  destroyed_ = true;
  showing_ = false;
  OnAdPaid = nullptr;
  OnAdFullScreenContentFailed = nullptr;
  OnAdFullScreenContentClosed = nullptr;
}

void FullScreenAd::ReportPaid(const AdValue& value) {
  core_->recorder.Record(
      {"",
       "Paid",
       {{"format", std::string(AdFormatName(format_))}, {"valueMicros", Micros(value)}},
       std::nullopt});
  auto handler = OnAdPaid;  // a handler may destroy the ad, which drops its handlers
  if (handler) handler(value);
}

void FullScreenAd::ReportFailed(const AdError& error) {
  core_->recorder.Record(
      {"",
       "ShowFailed",
       {{"format", std::string(AdFormatName(format_))}, {"error", error.ToString()}},
       std::nullopt});
  // Cleared before the handler runs, so the handler finds IsShowing() false. The handler is copied
  // for the same reason as in ReportPaid.
  showing_ = false;
  auto handler = OnAdFullScreenContentFailed;
  if (handler) handler(error);
}

void FullScreenAd::ReportClosed() {
  core_->recorder.Record(
      {"", "Closed", {{"format", std::string(AdFormatName(format_))}}, std::nullopt});
  showing_ = false;
  auto handler = OnAdFullScreenContentClosed;
  if (handler) handler();
}

void FullScreenAd::ReportReward() {
  core_->recorder.Record(
      {"", "Reward", {{"format", std::string(AdFormatName(format_))}}, std::nullopt});
  // Closing the ad does not clear this callback, so a reward reported after the close is still
  // delivered.
  auto handler = onReward_;
  if (handler) handler(Reward{});
}

BannerView::BannerView(std::shared_ptr<AdsCore> core, std::string unitId, AdSize size,
                       AdPosition position)
    : core_(std::move(core)), unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
  core_->recorder.Record({"", "BannerLoad", {{"unitId", unitId_}}, std::nullopt});
  LoadSettings& s = core_->settings.bannerLoad;
  // The outcome is taken at the call, not when the answer arrives, so several loads in flight get
  // the scripted outcomes in the order they were asked for.
  LoadSettings::Outcome outcome = TakeOutcome(s);
  auto self = shared_from_this();
  // The lambda copies the settings, so changing them while the load waits does not alter its
  // answer.
  RunAfterFrames(s.frames, [self, outcome, s] { self->Answer(outcome, s); });
}

void BannerView::Answer(LoadSettings::Outcome outcome, const LoadSettings& s) {
  // The banner may have been destroyed while the answer was on its way; it must not turn loaded
  // afterwards.
  if (destroyed_) return;
  if (outcome == LoadSettings::Outcome::Ad) {
    // State and response info are set before the handler, which may read them. For unit "home" the
    // id is "banner-home".
    loaded_ = true;
    info_ = {"banner-" + unitId_, AdapterResponseInfo{s.adSource}};
    auto handler = OnBannerAdLoaded;
    if (handler) handler();
    return;
  }
  // A failed reload leaves loaded_ and info_ alone, so a banner that loaded earlier still counts
  // as loaded.
  auto handler = OnBannerAdLoadFailed;
  if (handler) handler({s.errorCode, s.errorMessage});
}

void BannerView::Show() {
  core_->recorder.Record({"", "BannerShow", {{"unitId", unitId_}}, std::nullopt});
  // Visibility is separate from loading: a banner starts visible, and hiding it does not cancel a
  // load.
  visible_ = true;
}

void BannerView::Hide() {
  core_->recorder.Record({"", "BannerHide", {{"unitId", unitId_}}, std::nullopt});
  visible_ = false;
}

void BannerView::Destroy() {
  core_->recorder.Record({"", "BannerDestroy", {{"unitId", unitId_}}, std::nullopt});
  destroyed_ = true;
  visible_ = false;
  OnBannerAdLoaded = nullptr;
  OnBannerAdLoadFailed = nullptr;
  OnAdPaid = nullptr;
  OnAdFullScreenContentClosed = nullptr;
}

void BannerView::ReportPaid(const AdValue& value) {
  core_->recorder.Record({"",
                          "Paid",
                          {{"format", std::string("Banner")}, {"valueMicros", Micros(value)}},
                          std::nullopt});
  auto handler = OnAdPaid;  // a handler may destroy the ad, which drops its handlers
  if (handler) handler(value);
}

// Only passes the event on; the banner's visible and loaded state stay as they were.
void BannerView::ReportClosed() {
  core_->recorder.Record({"", "Closed", {{"format", std::string("Banner")}}, std::nullopt});
  auto handler = OnAdFullScreenContentClosed;
  if (handler) handler();
}

}  // namespace ink::services
