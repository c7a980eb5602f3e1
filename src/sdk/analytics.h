#pragma once
// The static analytics facade. Every call goes, unchanged, to each analytics provider of the
// registry in registry order, inside one guard: a failure ends that call's fan-out and becomes
// the one error line "Analytics error: " + message; the caller never sees it. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "sdk/analytics_types.h"
#include "sdk/i_analytics.h"

namespace sdk {

class Analytics {
 public:
  static void TrackResourceEvent(ResourceFlowType flowType, const std::string& currency,
                                 float amount, const std::string& itemType,
                                 const std::string& itemId,
                                 const AnalyticsFields* fields = nullptr);
  static void TrackProgressionEvent(ProgressionStatus progressionStatus,
                                    const std::string& environment, const std::string& stage,
                                    const std::optional<std::string>& value);
  static void TrackProgressionEvent(ProgressionStatus progressionStatus,
                                    const std::string& environment, const std::string& stage);
  static void TrackDesignEvent(const std::string& eventName,
                               std::optional<float> eventValue = std::nullopt,
                               const AnalyticsFields* fields = nullptr);
  static void TrackErrorEvent(ErrorSeverity severity, const std::string& message);
  static void TrackAdEvent(const AdEventData* eventData);
  static void TrackAdRevenue(const AdRevenueData* adRevenueData);
  /// Reaches the providers only when gameplay was not started.
  static void GameplayStarted();
  /// Reaches the providers only when gameplay was started.
  static void GameplayStopped();
  static void HappyTime();

  /// The start-up has completed (the SDK's completion count, once): the first-open event when
  /// the saved "first_open" (default true) is set, after saving it false; then the open event.
  /// Save-store failures are not caught.
  static void OnInitialized();

  /// Tests only: gameplay not started, as at process start.
  static void ResetForTests() { _isGamePlayStarted = false; }

 private:
  static void TrackOpenEvent();
  static void TrackFirstOpenEvent();
  static void _call(const std::function<void(IAnalytics&)>& action);

  static inline bool _isGamePlayStarted = false;
};

}  // namespace sdk
