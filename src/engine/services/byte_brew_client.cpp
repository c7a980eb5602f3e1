/*
 * Calls become entries in the client's recorder, with enum values turned into their names so that
 * the records read as text. The fourth field of a record holds the custom parameters and is left
 * absent for calls that take none. The tracking switch is kept beside the records and read back
 * through Tracking; it does not filter what is recorded.
 */
#include "engine/services/byte_brew_client.h"

namespace ink::services {

const char* ByteBrewProgressionName(ByteBrewProgressionType type) {
  switch (type) {
    case ByteBrewProgressionType::Started:
      return "Started";
    case ByteBrewProgressionType::Completed:
      return "Completed";
    case ByteBrewProgressionType::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enum, which is then recorded as a start.
  return "Started";
}

const char* ByteBrewAdTypeName(ByteBrewAdType type) {
  switch (type) {
    case ByteBrewAdType::Interstitial:
      return "Interstitial";
    case ByteBrewAdType::Reward:
      return "Reward";
    case ByteBrewAdType::Banner:
      return "Banner";
  }
  // As above, a value outside the enum falls back to a valid name, here the banner's.
  return "Banner";
}

void ByteBrewClient::InitializeByteBrew() {
  recorder_.Record({"", "InitializeByteBrew", {}, std::nullopt});
}

void ByteBrewClient::StartPushNotifications() {
  recorder_.Record({"", "StartPushNotifications", {}, std::nullopt});
}

// Leaves the parameters absent, which a reader of the records can tell apart from the empty list
// that the other overload stores for an empty map.
void ByteBrewClient::NewCustomEvent(const std::string& eventName) {
  recorder_.Record({"", "NewCustomEvent", {{"eventName", eventName}}, std::nullopt});
}

void ByteBrewClient::NewCustomEvent(const std::string& eventName, const Parameters& parameters) {
  std::vector<ServiceArg> params;
  // The map is a vector of pairs, so order is kept and a repeated key stays as two entries.
  for (const auto& [k, v] : parameters) params.push_back({k, v});
  recorder_.Record({"", "NewCustomEvent", {{"eventName", eventName}}, std::move(params)});
}

void ByteBrewClient::NewProgressionEvent(ByteBrewProgressionType type,
                                         const std::string& environment, const std::string& stage) {
  recorder_.Record({"",
                    "NewProgressionEvent",
                    {{"type", std::string(ByteBrewProgressionName(type))},
                     {"environment", environment},
                     {"stage", stage}},
                    std::nullopt});
}

// Recorded under the same name as the overload without a value; the extra "value" argument is what
// tells the two apart, and it is present even when the text is empty.
void ByteBrewClient::NewProgressionEvent(ByteBrewProgressionType type,
                                         const std::string& environment, const std::string& stage,
                                         const std::string& value) {
  recorder_.Record({"",
                    "NewProgressionEvent",
                    {{"type", std::string(ByteBrewProgressionName(type))},
                     {"environment", environment},
                     {"stage", stage},
                     {"value", value}},
                    std::nullopt});
}

void ByteBrewClient::TrackAdEvent(ByteBrewAdType type, const std::string& location,
                                  const std::string& adId, const std::string& provider) {
  recorder_.Record({"",
                    "TrackAdEvent",
                    {{"type", std::string(ByteBrewAdTypeName(type))},
                     {"location", location},
                     {"adId", adId},
                     {"provider", provider}},
                    std::nullopt});
}

void ByteBrewClient::RestartTracking() {
  recorder_.Record({"", "RestartTracking", {}, std::nullopt});
  // Set after recording and without looking at the old state, so a repeated restart adds another
  // record but changes nothing else.
  tracking_ = true;
}

void ByteBrewClient::StopTracking() {
  recorder_.Record({"", "StopTracking", {}, std::nullopt});
  tracking_ = false;
}

}  // namespace ink::services
