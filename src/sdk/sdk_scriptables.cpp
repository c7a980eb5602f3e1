/*
 * Lets events bound in data reach the static facades Analytics, Mediation and GDPR. The type
 * blocks register each method under a text name, and the methods pass the call straight on,
 * filling in arguments that a binding does not supply. The assets hold no state of their own, so
 * several assets of one type act on the same facade.
 */
#include "sdk/sdk_scriptables.h"

#include "sdk/analytics.h"
#include "sdk/gdpr.h"
#include "sdk/mediation.h"

namespace sdk {

// The texts are the names that bound events use, so renaming one means changing the data that
// refers to it.
INK_TYPE(AnalyticsScriptable, ink::Asset) {
  b.Method("TrackDesignEvent", &AnalyticsScriptable::TrackDesignEvent);
  b.Method("HappyTime", &AnalyticsScriptable::HappyTime);
  b.Method("GameplayStarted", &AnalyticsScriptable::GameplayStarted);
  b.Method("GameplayStopped", &AnalyticsScriptable::GameplayStopped);
}

// Rewarded ads have no entry here, because a binding could not supply their callbacks.
INK_TYPE(MediationScriptable, ink::Asset) {
  b.Method("LoadBannerAd", &MediationScriptable::LoadBannerAd);
  b.Method("ShowBannerAd", &MediationScriptable::ShowBannerAd);
  b.Method("HideBannerAd", &MediationScriptable::HideBannerAd);
  b.Method("DestroyBannerAd", &MediationScriptable::DestroyBannerAd);
  b.Method("ShowInterstitialAd", &MediationScriptable::ShowInterstitialAd);
}

INK_TYPE(GDPRScriptable, ink::Asset) {
  b.Method("SetAnalyticsTrackingConsentGranted",
           &GDPRScriptable::SetAnalyticsTrackingConsentGranted);
  b.Method("SetTailoredAdsConsentGranted", &GDPRScriptable::SetTailoredAdsConsentGranted);
  b.Method("SetTermsAndConditionsAcceptance", &GDPRScriptable::SetTermsAndConditionsAcceptance);
  b.Method("SetUserIsAboveRequiredAge", &GDPRScriptable::SetUserIsAboveRequiredAge);
}

void AnalyticsScriptable::TrackDesignEvent(std::string eventName) {
  // No value and a null field list both mean absent to the providers.
  Analytics::TrackDesignEvent(eventName, std::nullopt, nullptr);
}
void AnalyticsScriptable::HappyTime() {
  Analytics::HappyTime();
}
void AnalyticsScriptable::GameplayStarted() {
  Analytics::GameplayStarted();
}
void AnalyticsScriptable::GameplayStopped() {
  Analytics::GameplayStopped();
}

void MediationScriptable::LoadBannerAd() {
  // Size and position are fixed because the method takes no arguments; another placement needs a
  // method of its own.
  Mediation::LoadBannerAd(BannerSize::Banner, BannerPosition::Bottom);
}
// Nothing here tracks whether a banner was loaded; the order of load, show, hide and destroy is up
// to the bindings.
void MediationScriptable::ShowBannerAd() {
  Mediation::ShowBannerAd();
}
void MediationScriptable::HideBannerAd() {
  Mediation::HideBannerAd();
}
void MediationScriptable::DestroyBannerAd() {
  Mediation::DestroyBannerAd();
}
void MediationScriptable::ShowInterstitialAd(std::string location) {
  // The null pointers become empty callbacks, which count as absent. The location is remembered by
  // Mediation as the latest interstitial one.
  Mediation::ShowInterstitialAd(location, nullptr, nullptr);
}

// Both true and false are passed on, so the same method grants and withdraws consent.
void GDPRScriptable::SetAnalyticsTrackingConsentGranted(bool consent) {
  GDPR::SetAnalyticsTrackingConsentGranted(consent);
}
void GDPRScriptable::SetTailoredAdsConsentGranted(bool consent) {
  GDPR::SetTailoredAdsConsentGranted(consent);
}
void GDPRScriptable::SetTermsAndConditionsAcceptance(bool consent) {
  GDPR::SetTermsAndConditionsAcceptance(consent);
}
void GDPRScriptable::SetUserIsAboveRequiredAge(bool consent) {
  GDPR::SetUserIsAboveRequiredAge(consent);
}

}  // namespace sdk
