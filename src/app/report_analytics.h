#pragma once
// The SDK plug-in of headless runs: it records every analytics event and ad request the game
// makes, with its frame, for the run's report, and shows no ads. Standing in for the service
// providers keeps a report free of the services' own timing, so runs repeat exactly.

#include <string>
#include <utility>
#include <vector>

#include "sdk/i_analytics.h"
#include "sdk/i_mediation.h"

namespace inkguard {

struct ReportEvent {
  long long frame = 0;
  std::string kind;  // "progression", "design", "resource", "error", "interstitial", "rewarded"
  std::vector<std::pair<std::string, std::string>> fields;
};

class ReportAnalytics : public sdk::IAnalytics, public sdk::IMediation {
 public:
  void TrackResourceEvent(sdk::ResourceFlowType flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId,
                          const sdk::AnalyticsFields* fields) override;
  void TrackProgressionEvent(sdk::ProgressionStatus status, const std::string& environment,
                             const std::string& stage,
                             const std::optional<std::string>& value) override;
  void TrackProgressionEvent(sdk::ProgressionStatus status, const std::string& environment,
                             const std::string& stage) override;
  void TrackDesignEvent(const std::string& eventName, std::optional<float> value,
                        const sdk::AnalyticsFields* fields) override;
  void TrackErrorEvent(sdk::ErrorSeverity severity, const std::string& message) override;
  void ShowRewardedVideoAd(sdk::Callback onRewarded, sdk::Callback onFailed) override;
  void ShowInterstitialAd(sdk::Callback onFinished, sdk::Callback onFailed) override;

  const std::vector<ReportEvent>& Events() const { return events_; }

 private:
  void Add(std::string kind, std::vector<std::pair<std::string, std::string>> fields);
  std::vector<ReportEvent> events_;
};

}  // namespace inkguard
