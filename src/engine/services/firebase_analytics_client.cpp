/*
 * Events and the collection switch are recorded in call order; switching collection off changes
 * the stored flag but does not stop LogEvent from recording.
 */
#include "engine/services/firebase_analytics_client.h"

namespace ink::services {

void FirebaseAnalyticsClient::LogEvent(const std::string& name) {
  recorder_.Record({"", "LogEvent", {{"name", name}}, std::nullopt});
}

// An empty list is still recorded as present, unlike the name-only overload.
void FirebaseAnalyticsClient::LogEvent(const std::string& name,
                                       const std::vector<ServiceArg>& parameters) {
  recorder_.Record({"", "LogEvent", {{"name", name}}, parameters});
}

void FirebaseAnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
  recorder_.Record({"", "SetAnalyticsCollectionEnabled", {{"enabled", enabled}}, std::nullopt});
  collection_ = enabled;
}

}  // namespace ink::services
