#pragma once
// The Firebase Analytics provider. Each call builds its event at once and hands the sending to
// the remote-services start-up (FirebaseInit::CallAfterInit), which sends it at once after the
// start-up has completed and holds it, in arrival order, before. Main thread only.

#include "sdk/i_analytics.h"

namespace sdk {

class FirebaseAnalyticsAnalytics : public IAnalytics {
 public:
  void TrackOpenEvent() override;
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
  void SetAnalyticsTrackingConsentGranted(bool consent) override;

 private:
  /// Hands the action to the registry's FirebaseInit; fails when there is none.
  static void _call(Callback action);
};

}  // namespace sdk
