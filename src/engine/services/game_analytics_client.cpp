/*
 * Analytics calls are turned into records, with the event's own values as named arguments and
 * custom fields kept apart as an optional list. Status and severity are recorded as the plain
 * numbers passed in, without checks or names. The submission switch is only stored; events are
 * recorded whether it is on or off.
 */
#include "engine/services/game_analytics_client.h"

namespace ink::services {

INK_TYPE(GameAnalyticsComponent, Component) {}

namespace {
// Keeps a null pointer (no fields given) distinct from an empty list, and copies the rest so the
// caller's vector need not outlive the call.
std::optional<std::vector<ServiceArg>> Copy(const std::vector<ServiceArg>* fields) {
  if (!fields) return std::nullopt;
  return *fields;
}
}  // namespace

void GameAnalyticsClient::Initialize() {
  recorder_.Record({"", "Initialize", {}, std::nullopt});
}

void GameAnalyticsClient::NewDesignEvent(const std::string& eventName) {
  recorder_.Record({"", "NewDesignEvent", {{"eventName", eventName}}, std::nullopt});
}

// The float is widened to a double for the record, so 0.1f shows up as about 0.10000000149 and
// should not be compared with the double 0.1.
void GameAnalyticsClient::NewDesignEvent(const std::string& eventName, float eventValue,
                                         const std::vector<ServiceArg>* customFields,
                                         bool mergeFields) {
  recorder_.Record({"",
                    "NewDesignEvent",
                    {{"eventName", eventName},
                     {"eventValue", static_cast<double>(eventValue)},
                     {"mergeFields", mergeFields}},
                    Copy(customFields)});
}

// Both progression texts are recorded even when empty, and mergeFields is recorded even when there
// are no custom fields to merge.
void GameAnalyticsClient::NewProgressionEvent(int status, const std::string& progression01,
                                              const std::string& progression02,
                                              const std::vector<ServiceArg>* customFields,
                                              bool mergeFields) {
  recorder_.Record({"",
                    "NewProgressionEvent",
                    {{"status", static_cast<long long>(status)},
                     {"progression01", progression01},
                     {"progression02", progression02},
                     {"mergeFields", mergeFields}},
                    Copy(customFields)});
}

void GameAnalyticsClient::NewErrorEvent(int severity, const std::string& message) {
  recorder_.Record({"",
                    "NewErrorEvent",
                    {{"severity", static_cast<long long>(severity)}, {"message", message}},
                    std::nullopt});
}

void GameAnalyticsClient::SetEnabledEventSubmission(bool enabled) {
  recorder_.Record({"", "SetEnabledEventSubmission", {{"enabled", enabled}}, std::nullopt});
  submission_ = enabled;
}

}  // namespace ink::services
