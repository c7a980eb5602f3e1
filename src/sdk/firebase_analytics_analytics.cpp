/*
 * Translates the game's analytics calls into Firebase events with named parameters. A tracking
 * method first turns its arguments into an event name and a parameter list, then wraps the sending
 * in an action that owns copies of both. All actions go through one gate, which finds the start-up
 * object in the MorvelSDK registry, so the registry must hold that object before the first event
 * is sent.
 */
#include "sdk/firebase_analytics_analytics.h"

#include <stdexcept>

#include "engine/services/service_clients.h"
#include "sdk/firebase_init.h"
#include "sdk/morvel_sdk.h"

namespace sdk {
namespace {

using ink::services::FirebaseAnalyticsClient;
using ink::services::ServiceArg;

// Looked up again on each use, so a held action resolves the client when it runs and not when it
// was queued.
FirebaseAnalyticsClient& Client() {
  return ink::services::Services().firebaseAnalytics;
}

// Appends after whatever the list already holds and does not merge names: a custom field called
// "currency" on a resource event gives a second entry beside the fixed one.
void AddFields(std::vector<ServiceArg>& params, const AnalyticsFields* fields) {
  if (!fields) return;
  for (const auto& [name, value] : *fields) params.push_back({name, FieldText(name, value)});
}

// Null marks a status that has no event here; the caller must test for it before building a string
// from the result.
const char* ProgressionEventName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "LEVEL_START";
    case ProgressionStatus::Complete:
      return "LEVEL_COMPLETE";
    case ProgressionStatus::Fail:
      return "LEVEL_FAIL";
    default:
      return nullptr;
  }
}

}  // namespace

void FirebaseAnalyticsAnalytics::_call(Callback action) {
  sdk::FirebaseInit* init = ink::Singleton<MorvelSDK>::Instance()->FirebaseInit();
  if (!init) throw std::runtime_error("the registry holds no remote-services start-up");
  init->CallAfterInit(std::move(action));
}

void FirebaseAnalyticsAnalytics::TrackOpenEvent() {
  _call([] { Client().LogEvent(FirebaseAnalyticsClient::kEventAppOpen); });
}

void FirebaseAnalyticsAnalytics::TrackResourceEvent(ResourceFlowType flowType,
                                                    const std::string& currency, float amount,
                                                    const std::string& itemType,
                                                    const std::string& itemId,
                                                    const AnalyticsFields* fields) {
  std::vector<ServiceArg> params{{"currency", currency},
                                 {"amount", static_cast<double>(amount)},
                                 {"item_type", itemType},
                                 {"item_id", itemId},
                                 {"flow_type", NameOf(flowType)}};
  AddFields(params, fields);  // an absent value fails here, before anything is held
  // The parameters are captured by value because the action may run long after this method and the
  // caller's arguments are gone.
  _call([params] { Client().LogEvent("resource", params); });
}

void FirebaseAnalyticsAnalytics::TrackProgressionEvent(ProgressionStatus status,
                                                       const std::string& environment,
                                                       const std::string& stage,
                                                       const std::optional<std::string>& value) {
  const char* name = ProgressionEventName(status);
  // A status without an event name is dropped here, before the gate is reached, so nothing is
  // queued for it.
  if (!name) return;
  std::vector<ServiceArg> params{{"environment", environment}, {"stage", stage}};
  if (value) params.push_back({"value", *value});
  std::string event = name;
  _call([event, params] { Client().LogEvent(event, params); });
}

void FirebaseAnalyticsAnalytics::TrackProgressionEvent(ProgressionStatus status,
                                                       const std::string& environment,
                                                       const std::string& stage) {
  // Passing nullopt leaves the "value" parameter out altogether, which differs from sending an
  // empty text.
  TrackProgressionEvent(status, environment, stage, std::nullopt);
}

void FirebaseAnalyticsAnalytics::TrackDesignEvent(const std::string& eventName,
                                                  std::optional<float> eventValue,
                                                  const AnalyticsFields* fields) {
  // The test is for presence, not for zero: a value of 0.0 still goes out as a parameter, while no
  // value with null or empty fields takes the form without parameters.
  if (!eventValue && (!fields || fields->empty())) {
    _call([eventName] { Client().LogEvent(eventName); });
    return;
  }
  std::vector<ServiceArg> params;
  if (eventValue)
    params.push_back({FirebaseAnalyticsClient::kParameterValue, static_cast<double>(*eventValue)});
  AddFields(params, fields);
  _call([eventName, params] { Client().LogEvent(eventName, params); });
}

// The switch passes through the same gate as the events, so before completion it keeps its place
// in the queue: events held earlier are sent before it takes effect.
void FirebaseAnalyticsAnalytics::SetAnalyticsTrackingConsentGranted(bool consent) {
  _call([consent] { Client().SetAnalyticsCollectionEnabled(consent); });
}

}  // namespace sdk
