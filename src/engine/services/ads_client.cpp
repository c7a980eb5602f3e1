/*
 * Requests are written to the call recorder first and then answered from the settings in the
 * shared core. Both full-screen loads go through Load, which settles the outcome and builds the ad
 * at once but hands it over on a later frame. Ads and banners are given the same core, so they
 * share its recorder, settings and presenter. The client keeps only weak references to the latest
 * ones; the callers own them.
 */
#include "engine/services/ads_client.h"

namespace ink::services {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded";
    case AdFormat::Banner:
      return "Banner";
  }
  return "?";
}

const char* AdSizeName(AdSize size) {
  switch (size) {
    case AdSize::Banner:
      return "Banner";
    case AdSize::MediumRectangle:
      return "MediumRectangle";
    case AdSize::IABBanner:
      return "IABBanner";
    case AdSize::Leaderboard:
      return "Leaderboard";
  }
  return "?";
}

const char* AdPositionName(AdPosition position) {
  constexpr const char* names[] = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                   "BottomLeft", "BottomRight", "Center"};
  int i = static_cast<int>(position);
  // The range check keeps a value cast from outside the enum from reading past the table: 6 gives
  // "Center", 7 gives "?".
  return i >= 0 && i < 7 ? names[i] : "?";
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + ", Message: " + message;
}

AdsClient::AdsClient() : core_(std::make_shared<AdsCore>()) {
  core_->presenter = std::make_shared<HeadlessAdPresenter>();
}

void AdsClient::SetRaiseAdEventsOnMainThread(bool on) {
  core_->recorder.Record({"", "SetRaiseAdEventsOnMainThread", {{"on", on}}, std::nullopt});
  mainThread_ = on;
}

void AdsClient::SetiOSAppPauseOnBackground(bool on) {
  core_->recorder.Record({"", "SetiOSAppPauseOnBackground", {{"on", on}}, std::nullopt});
}

void AdsClient::Initialize(std::function<void(const InitializationStatus*)> done) {
  core_->recorder.Record({"", "Initialize", {}, std::nullopt});
  // Read at the call, so changing the setting while the frames run down affects only later
  // start-ups.
  bool withStatus = core_->settings.initializeWithStatus;
  RunAfterFrames(core_->settings.initFrames, [withStatus, done = std::move(done)] {
    // The status lives on the stack of this callback, so the receiver must not keep the pointer
    // after it returns.
    InitializationStatus status;
    if (done) done(withStatus ? &status : nullptr);
  });
}

void AdsClient::SetRequestConfiguration(const RequestConfiguration& configuration) {
  // Indexed by the value of ConsentTag, so the order here must follow that enum.
  constexpr const char* tags[] = {"Unspecified", "False", "True"};
  core_->recorder.Record(
      {"",
       "SetRequestConfiguration",
       {{"tagForUnderAgeOfConsent",
         std::string(tags[static_cast<int>(configuration.tagForUnderAgeOfConsent)])}},
       std::nullopt});
  configuration_ = configuration;
}

void AdsClient::LoadInterstitialAd(const std::string& unitId, const AdRequest&, LoadDone done) {
  Load(AdFormat::Interstitial, unitId, std::move(done));
}

void AdsClient::LoadRewardedAd(const std::string& unitId, const AdRequest&, LoadDone done) {
  Load(AdFormat::Rewarded, unitId, std::move(done));
}

void AdsClient::Load(AdFormat format, const std::string& unitId, LoadDone done) {
  core_->recorder.Record({"",
                          "Load",
                          {{"format", std::string(AdFormatName(format))}, {"unitId", unitId}},
                          std::nullopt});
  // A reference, not a copy, because taking an outcome uses up the queued ones, one per load.
  LoadSettings& s = format == AdFormat::Rewarded ? core_->settings.rewardedLoad
                                                 : core_->settings.interstitialLoad;
  LoadSettings::Outcome outcome = TakeOutcome(s);
  std::shared_ptr<FullScreenAd> ad;
  if (outcome == LoadSettings::Outcome::Ad) {
    // Both formats share the counter and only loads that yield an ad advance it: an interstitial
    // followed by a rewarded ad gives "Interstitial-1" and "Rewarded-2".
    ResponseInfo info{std::string(AdFormatName(format)) + "-" + std::to_string(++loads_),
                      AdapterResponseInfo{s.adSource}};
    ad = std::make_shared<FullScreenAd>(core_, format, unitId, info);
    (format == AdFormat::Rewarded ? lastRewarded_ : lastInterstitial_) = ad;
  }
  // Copied into the callback with the ad, so later changes to the settings cannot alter an answer
  // already on its way. The captured pointer also keeps the ad alive until then.
  AdError error{s.errorCode, s.errorMessage};
  bool withError = outcome == LoadSettings::Outcome::Error;
  RunAfterFrames(s.frames, [ad, error, withError, done = std::move(done)] {
    // Exactly one of the two arguments is set for Ad and Error; for Neither both are null, and the
    // receiver has to cope with that.
    if (done) done(ad, withError ? &error : nullptr);
  });
}

std::shared_ptr<BannerView> AdsClient::CreateBannerView(const std::string& unitId, AdSize size,
                                                        AdPosition position) {
  core_->recorder.Record({"",
                          "CreateBannerView",
                          {{"unitId", unitId},
                           {"size", std::string(AdSizeName(size))},
                           {"position", std::string(AdPositionName(position))}},
                          std::nullopt});
  auto view = std::make_shared<BannerView>(core_, unitId, size, position);
  lastBanner_ = view;
  return view;
}

std::shared_ptr<FullScreenAd> AdsClient::LastAd(AdFormat format) const {
  // Gives null once the last owner has let the ad go, even if it was loaded successfully.
  return (format == AdFormat::Rewarded ? lastRewarded_ : lastInterstitial_).lock();
}

}  // namespace ink::services
