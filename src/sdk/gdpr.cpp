/*
 * Passes a consent choice on to the registered analytics and mediation plug-ins. A setter wraps
 * the choice in one action per plug-in kind, and two helpers fetch the matching list from the
 * MorvelSDK registry and apply the action to it.
 */
#include "sdk/gdpr.h"

#include "sdk/morvel_sdk.h"

namespace sdk {

// The list is read from the registry at each call, so a plug-in registered after a setter has run
// does not receive that earlier choice.
void GDPR::_callA(const std::function<void(IAnalytics&)>& action) {
  _call(ink::Singleton<MorvelSDK>::Instance()->_morvelSDKs->Analytics(), action);
}

void GDPR::_callM(const std::function<void(IMediation&)>& action) {
  _call(ink::Singleton<MorvelSDK>::Instance()->_morvelSDKs->Mediations(), action);
}

void GDPR::SetAnalyticsTrackingConsentGranted(bool consent) {
  _callA([consent](IAnalytics& p) { p.SetAnalyticsTrackingConsentGranted(consent); });
  _callM([consent](IMediation& p) { p.SetAnalyticsTrackingConsentGranted(consent); });
}

void GDPR::SetTailoredAdsConsentGranted(bool consent) {
  _callA([consent](IAnalytics& p) { p.SetTailoredAdsConsentGranted(consent); });
  _callM([consent](IMediation& p) { p.SetTailoredAdsConsentGranted(consent); });
}

void GDPR::SetTermsAndConditionsAcceptance(bool consent) {
  _callA([consent](IAnalytics& p) { p.SetTermsAndConditionsAcceptance(consent); });
  _callM([consent](IMediation& p) { p.SetTermsAndConditionsAcceptance(consent); });
}

void GDPR::SetUserIsAboveRequiredAge(bool consent) {
  _callA([consent](IAnalytics& p) { p.SetUserIsAboveRequiredAge(consent); });
  _callM([consent](IMediation& p) { p.SetUserIsAboveRequiredAge(consent); });
}

}  // namespace sdk
