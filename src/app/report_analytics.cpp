/*
 * Keeps a list of the analytics events and ad requests made by the game instead of sending them
 * on. The Track and Show methods turn their arguments into name and value texts and pass them to
 * Add, which stamps the current frame and appends to events_, so the list is in call order. The
 * extra AnalyticsFields are not recorded.
 */
#include "app/report_analytics.h"

#include "engine/core/world.h"
#include "sdk/mediation.h"

namespace inkguard {

namespace {
// The status value is the index, so the names must follow the order of the enum, and the range is
// not checked: 2 gives "Complete".
const char* ProgressionName(sdk::ProgressionStatus s) {
  static const char* names[] = {"Undefined", "Start", "Complete", "Fail"};
  return names[static_cast<int>(s)];
}
const char* FlowName(sdk::ResourceFlowType f) {
  static const char* names[] = {"Undefined", "Source", "Sink"};
  return names[static_cast<int>(f)];
}
}  // namespace

void ReportAnalytics::Add(std::string kind,
                          std::vector<std::pair<std::string, std::string>> fields) {
  // An event that comes while no world is current is filed under frame 0.
  long long frame = ink::World::HasCurrent() ? ink::World::Current().GetTime().frameCount : 0;
  events_.push_back({frame, std::move(kind), std::move(fields)});
}

void ReportAnalytics::TrackResourceEvent(sdk::ResourceFlowType flow, const std::string& currency,
                                         float amount, const std::string& itemType,
                                         const std::string& itemId, const sdk::AnalyticsFields*) {
  Add("resource", {{"flow", FlowName(flow)},
                   {"currency", currency},
                   {"amount", sdk::NumberText(amount)},
                   {"itemType", itemType},
                   {"itemId", itemId}});
}

void ReportAnalytics::TrackProgressionEvent(sdk::ProgressionStatus status,
                                            const std::string& environment,
                                            const std::string& stage,
                                            const std::optional<std::string>& value) {
  std::vector<std::pair<std::string, std::string>> fields = {
      {"status", ProgressionName(status)}, {"environment", environment}, {"stage", stage}};
  // The field is left out when there is no value, which keeps a missing value apart from an empty
  // text.
  if (value) fields.emplace_back("value", *value);
  Add("progression", std::move(fields));
}

void ReportAnalytics::TrackProgressionEvent(sdk::ProgressionStatus status,
                                            const std::string& environment,
                                            const std::string& stage) {
  // The explicit nullopt selects the four-argument overload, which does the recording.
  TrackProgressionEvent(status, environment, stage, std::nullopt);
}

void ReportAnalytics::TrackDesignEvent(const std::string& eventName, std::optional<float> value,
                                       const sdk::AnalyticsFields*) {
  std::vector<std::pair<std::string, std::string>> fields = {{"event", eventName}};
  if (value) fields.emplace_back("value", sdk::NumberText(*value));
  Add("design", std::move(fields));
}

void ReportAnalytics::TrackErrorEvent(sdk::ErrorSeverity severity, const std::string& message) {
  Add("error", {{"severity", std::to_string(static_cast<int>(severity))}, {"message", message}});
}

// Only the request is recorded: neither callback is called, so the game hears of no reward and no
// failure.
void ReportAnalytics::ShowRewardedVideoAd(sdk::Callback, sdk::Callback) {
  Add("rewarded", {{"location", sdk::Mediation::RewardedLocation()}});
}

void ReportAnalytics::ShowInterstitialAd(sdk::Callback, sdk::Callback) {
  Add("interstitial", {{"location", sdk::Mediation::InterstitialLocation()}});
}

}  // namespace inkguard
