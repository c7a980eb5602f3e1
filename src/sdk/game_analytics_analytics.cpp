/*
 * Forwards analytics calls to the GameAnalytics client directly, without a queue. Custom fields
 * are converted into the client's own value type on the way, and enum arguments are passed as
 * their numbers. Initialize prepares the scene object and component before it starts the client.
 * The tracking methods do not consult the initialised flag, so calling them after start-up is up
 * to the caller.
 */
#include "sdk/game_analytics_analytics.h"

#include "engine/core/world.h"
#include "engine/services/service_clients.h"

namespace sdk {
namespace {

using ink::services::ServiceArg;
using ink::services::ServiceValue;

// Narrow numbers are widened to the types the service takes: an int 7 becomes a long long 7, a
// float 0.5 a double 0.5. A field holding none of the tested types gives a default-constructed
// value.
ServiceValue ToService(const FieldValue& v) {
  if (auto b = std::get_if<bool>(&v)) return *b;
  if (auto i = std::get_if<int>(&v)) return static_cast<long long>(*i);
  if (auto l = std::get_if<long long>(&v)) return *l;
  if (auto f = std::get_if<float>(&v)) return static_cast<double>(*f);
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto s = std::get_if<std::string>(&v)) return *s;
  return {};
}

ink::services::GameAnalyticsClient& Client() {
  return ink::services::Services().gameAnalytics;
}

}  // namespace

void GameAnalyticsAnalytics::TrackOpenEvent() {
  Client().NewDesignEvent("open");
}

void GameAnalyticsAnalytics::TrackFirstOpenEvent() {
  Client().NewDesignEvent("first_open");
}

void GameAnalyticsAnalytics::TrackProgressionEvent(ProgressionStatus status,
                                                   const std::string& environment,
                                                   const std::string& stage,
                                                   const std::optional<std::string>& value) {
  // Without a value the shorter overload is used, so the client gets a null field list instead of
  // an empty one.
  if (!value) return TrackProgressionEvent(status, environment, stage);
  std::vector<ServiceArg> fields{{"value", *value}};
  // The enum's number goes out as it is; renumbering ProgressionStatus would change what the
  // client receives.
  Client().NewProgressionEvent(static_cast<int>(status), environment, stage, &fields, false);
}

void GameAnalyticsAnalytics::TrackProgressionEvent(ProgressionStatus status,
                                                   const std::string& environment,
                                                   const std::string& stage) {
  Client().NewProgressionEvent(static_cast<int>(status), environment, stage, nullptr, false);
}

void GameAnalyticsAnalytics::TrackDesignEvent(const std::string& eventName,
                                              std::optional<float> eventValue,
                                              const AnalyticsFields* fields) {
  std::vector<ServiceArg> custom;
  if (fields)
    for (const auto& [name, value] : *fields) custom.push_back({name, ToService(value)});
  // An absent value is sent as 0, the same as an explicit 0. Null fields stay null, while an empty
  // map is passed as an empty list.
  Client().NewDesignEvent(eventName, eventValue.value_or(0.0f), fields ? &custom : nullptr, false);
}

void GameAnalyticsAnalytics::TrackErrorEvent(ErrorSeverity severity, const std::string& message) {
  Client().NewErrorEvent(static_cast<int>(severity), message);
}

void GameAnalyticsAnalytics::SetAnalyticsTrackingConsentGranted(bool consent) {
  Client().SetEnabledEventSubmission(consent);
}

void GameAnalyticsAnalytics::Initialize(Callback onInitialized) {
  ink::World& world = ink::World::Current();
  ink::SceneObject* host = world.CreateObject("Game Analytics");
  host->AddComponent<ink::services::GameAnalyticsComponent>();
  // Keeps the host object alive across scene changes, so the component lasts beyond the scene in
  // which start-up ran.
  world.DontDestroyOnLoad(host);
  Client().Initialize();
  // The flag is set afterwards, so IsInitialized still answers false inside this callback.
  if (onInitialized) onInitialized();  // whatever the client's initialise did
  _isInitialized = true;
}

}  // namespace sdk
