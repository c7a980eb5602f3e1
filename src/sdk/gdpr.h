#pragma once
// The consent fan-out: each setter goes to every analytics plug-in, then to every mediation
// plug-in, in registry order. Nothing is stored, defaulted or caught: a failing plug-in ends the
// setter and its failure reaches the caller. Main thread only.

#include <functional>
#include <vector>

#include "sdk/i_analytics.h"
#include "sdk/i_mediation.h"

namespace sdk {

class GDPR {
 public:
  static void SetAnalyticsTrackingConsentGranted(bool consent);
  static void SetTailoredAdsConsentGranted(bool consent);
  static void SetTermsAndConditionsAcceptance(bool consent);
  static void SetUserIsAboveRequiredAge(bool consent);

 private:
  static void _callA(const std::function<void(IAnalytics&)>& action);
  static void _callM(const std::function<void(IMediation&)>& action);
  template <class T>
  static void _call(const std::vector<T*>& plugins, const std::function<void(T&)>& action) {
    for (T* p : plugins) action(*p);
  }
};

}  // namespace sdk
