#pragma once
// An analytics provider that sends nothing: one info line per call, tagged
// "[MorvelSDK Analytics]". The registry does not hold it; it is for running without services.

#include "sdk/i_analytics.h"

namespace sdk {

class EditorAnalytics : public IAnalytics {
 public:
  void TrackOpenEvent() override;
  void TrackFirstOpenEvent() override;
  void TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                        const AnalyticsFields* fields) override;
  void TrackErrorEvent(ErrorSeverity severity, const std::string& message) override;
  void TrackAdEvent(const AdEventData* eventData) override;
  void TrackAdRevenue(const AdRevenueData* adRevenueData) override;
  void GameplayStarted() override;
  void GameplayStopped() override;
  void HappyTime() override;
  void SetUserIsAboveRequiredAge(bool consent) override;
  void SetTermsAndConditionsAcceptance(bool consent) override;
  void SetAnalyticsTrackingConsentGranted(bool consent) override;
  void SetTailoredAdsConsentGranted(bool consent) override;
};

}  // namespace sdk
