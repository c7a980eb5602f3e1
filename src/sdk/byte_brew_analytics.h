#pragma once
// The ByteBrew provider: custom events with text parameter maps, progression events, ad-revenue
// reports as ad events and the tracking switch, sent at once. Its start-up initialises the
// client, starts push notifications and reports completion within the call. Main thread only.

#include "sdk/i_analytics.h"

namespace sdk {

class ByteBrewAnalytics : public IAnalytics, public IInitiable {
 public:
  void TrackOpenEvent() override;
  void TrackFirstOpenEvent() override;
  void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId,
                          const AnalyticsFields* fields) override;
  void TrackProgressionEvent(ProgressionStatus status, const std::string& environment,
                             const std::string& stage,
                             const std::optional<std::string>& value) override;
  void TrackProgressionEvent(ProgressionStatus status, const std::string& environment,
                             const std::string& stage) override;
  void TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                        const AnalyticsFields* fields) override;
  void TrackErrorEvent(ErrorSeverity severity, const std::string& message) override;
  void TrackAdRevenue(const AdRevenueData* adRevenueData) override;
  void SetAnalyticsTrackingConsentGranted(bool consent) override;

  bool IsInitialized() const override { return _isInitialized; }
  void Initialize(Callback onInitialized) override;

 private:
  bool _isInitialized = false;
};

}  // namespace sdk
