#pragma once
// The analytics plug-in contract: every operation does nothing unless a provider takes it up.
// The facade `Analytics` hands each call to every provider of the registry, in order.

#include <optional>
#include <string>

#include "sdk/analytics_types.h"
#include "sdk/morvel_sdk_plugin.h"

namespace sdk {

class IAnalytics : public virtual IMorvelSDKPlugin {
 public:
  virtual void TrackOpenEvent() {}
  virtual void TrackFirstOpenEvent() {}
  /// `fields` may be null (none).
  virtual void TrackResourceEvent(ResourceFlowType, const std::string& /*currency*/,
                                  float /*amount*/, const std::string& /*itemType*/,
                                  const std::string& /*itemId*/, const AnalyticsFields*) {}
  /// With a value; an absent value behaves as the form without.
  virtual void TrackProgressionEvent(ProgressionStatus, const std::string& /*environment*/,
                                     const std::string& /*stage*/,
                                     const std::optional<std::string>& /*value*/) {}
  virtual void TrackProgressionEvent(ProgressionStatus, const std::string& /*environment*/,
                                     const std::string& /*stage*/) {}
  virtual void TrackDesignEvent(const std::string& /*eventName*/, std::optional<float>,
                                const AnalyticsFields*) {}
  virtual void TrackErrorEvent(ErrorSeverity, const std::string& /*message*/) {}
  /// The record may be null (absent).
  virtual void TrackAdEvent(const AdEventData*) {}
  virtual void TrackAdRevenue(const AdRevenueData*) {}
  virtual void GameplayStarted() {}
  virtual void GameplayStopped() {}
  virtual void HappyTime() {}
  virtual void SetUserIsAboveRequiredAge(bool /*consent*/) {}
  virtual void SetTermsAndConditionsAcceptance(bool /*consent*/) {}
  virtual void SetAnalyticsTrackingConsentGranted(bool /*consent*/) {}
  virtual void SetTailoredAdsConsentGranted(bool /*consent*/) {}

 protected:
  IAnalytics() = default;
};

/// Custom dimensions (nothing implements or calls them).
class ICustomDimensions {
 public:
  virtual ~ICustomDimensions() = default;
  virtual void SetCustomDimension01(const std::string& customDimension) = 0;
  virtual void SetCustomDimension02(const std::string& customDimension) = 0;
  virtual void SetCustomDimension03(const std::string& customDimension) = 0;
};

}  // namespace sdk
