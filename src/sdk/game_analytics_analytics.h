#pragma once
// The GameAnalytics provider: design, progression and error events and the submission switch,
// sent at once. Its start-up makes the client's root object "Game Analytics", initialises the
// client and reports completion within the call. Main thread only.

#include "sdk/i_analytics.h"

namespace sdk {

class GameAnalyticsAnalytics : public IAnalytics, public IInitiable {
 public:
  void TrackOpenEvent() override;
  void TrackFirstOpenEvent() override;
  void TrackProgressionEvent(ProgressionStatus status, const std::string& environment,
                             const std::string& stage,
                             const std::optional<std::string>& value) override;
  void TrackProgressionEvent(ProgressionStatus status, const std::string& environment,
                             const std::string& stage) override;
  void TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                        const AnalyticsFields* fields) override;
  void TrackErrorEvent(ErrorSeverity severity, const std::string& message) override;
  void SetAnalyticsTrackingConsentGranted(bool consent) override;

  bool IsInitialized() const override { return _isInitialized; }
  void Initialize(Callback onInitialized) override;

 private:
  bool _isInitialized = false;
};

}  // namespace sdk
