/*
 * Translates the SDK's analytics calls into calls of the ByteBrew client. Events without a
 * matching client call become custom events, whose values are all turned into text in a parameter
 * map. Progression and ad events use the client's own functions after their enumerations have been
 * mapped. Invalid input throws before the client is called, so no partial event is sent; the
 * analytics facade catches and logs such exceptions.
 */
#include "sdk/byte_brew_analytics.h"

#include <stdexcept>

#include "engine/services/service_clients.h"

namespace sdk {
namespace {

using ink::services::ByteBrewAdType;
using ink::services::ByteBrewClient;
using ink::services::ByteBrewProgressionType;

ByteBrewClient& Client() {
  return ink::services::Services().byteBrew;
}

// A parameter map that refuses a second entry under a name it already holds.
class ParamMap {
 public:
  // A linear search over a list keeps the parameters in insertion order. Names are compared
  // exactly, so "Value" and "value" can coexist.
  void Add(const std::string& name, std::string value) {
    for (const auto& [k, v] : params_)
      if (k == name)
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    name);
    params_.emplace_back(name, std::move(value));
  }
  // A null list means no custom fields. An absent field value throws in FieldText, and a name
  // already in the map throws in Add; both abandon the event being built.
  void AddFields(const AnalyticsFields* fields) {
    if (!fields) return;
    for (const auto& [name, value] : *fields) Add(name, FieldText(name, value));
  }
  const ByteBrewClient::Parameters& Get() const { return params_; }

 private:
  ByteBrewClient::Parameters params_;
};

// Undefined and unknown numbers are reported as Started, just like Start.
ByteBrewProgressionType MapProgression(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Complete:
      return ByteBrewProgressionType::Completed;
    case ProgressionStatus::Fail:
      return ByteBrewProgressionType::Failed;
    default:
      return ByteBrewProgressionType::Started;
  }
}

// Every number other than Interstitial and Reward, including unknown ones, is reported as a
// banner.
ByteBrewAdType MapAdType(AdType type) {
  switch (type) {
    case AdType::Interstitial:
      return ByteBrewAdType::Interstitial;
    case AdType::Reward:
      return ByteBrewAdType::Reward;
    default:
      return ByteBrewAdType::Banner;
  }
}

}  // namespace

void ByteBrewAnalytics::TrackOpenEvent() {
  Client().NewCustomEvent("open");
}

void ByteBrewAnalytics::TrackFirstOpenEvent() {
  Client().NewCustomEvent("first_open");
}

void ByteBrewAnalytics::TrackResourceEvent(ResourceFlowType flowType, const std::string& currency,
                                           float amount, const std::string& itemType,
                                           const std::string& itemId,
                                           const AnalyticsFields* fields) {
  ParamMap map;
  // The fixed names go in first, so they are reserved: a custom field called "currency" or
  // "amount" makes the whole event fail and does not replace the fixed value.
  map.Add("flow_type", NameOf(flowType));
  map.Add("currency", currency);
  map.Add("amount", NumberText(amount));
  map.Add("item_type", itemType);
  map.Add("item_id", itemId);
  map.AddFields(fields);  // fails before anything is sent
  Client().NewCustomEvent("resource", map.Get());
}

void ByteBrewAnalytics::TrackProgressionEvent(ProgressionStatus status,
                                              const std::string& environment,
                                              const std::string& stage,
                                              const std::optional<std::string>& value) {
  // An absent value uses the overload without one, so the client gets no value argument. An empty
  // text is still a value and is passed on.
  if (!value) return TrackProgressionEvent(status, environment, stage);
  Client().NewProgressionEvent(MapProgression(status), environment, stage, *value);
}

void ByteBrewAnalytics::TrackProgressionEvent(ProgressionStatus status,
                                              const std::string& environment,
                                              const std::string& stage) {
  Client().NewProgressionEvent(MapProgression(status), environment, stage);
}

void ByteBrewAnalytics::TrackDesignEvent(const std::string& eventName,
                                         std::optional<float> eventValue,
                                         const AnalyticsFields* fields) {
  ParamMap map;
  // Zero is sent as a value; only an absent one is left out. The name "value" is therefore free
  // for a custom field only when eventValue is absent.
  if (eventValue) map.Add("value", NumberText(*eventValue));
  map.AddFields(fields);
  Client().NewCustomEvent(eventName, map.Get());
}

void ByteBrewAnalytics::TrackErrorEvent(ErrorSeverity severity, const std::string& message) {
  ParamMap map;
  // The severity is sent by name, for example "Warning"; a number outside the enumeration is sent
  // as its digits.
  map.Add("severity", NameOf(severity));
  map.Add("message", message);
  Client().NewCustomEvent("error_event", map.Get());
}

void ByteBrewAnalytics::TrackAdRevenue(const AdRevenueData* d) {
  // Checked explicitly because dereferencing null would not raise an exception that the facade
  // could catch.
  if (!d) throw std::invalid_argument("Object reference not set: adRevenueData is absent");
  Client().TrackAdEvent(MapAdType(d->adType), d->adLocation, d->AdID, d->adProvider);
}

// Takes effect on the client at once and is not stored here, so Initialize does not take an
// earlier choice into account.
void ByteBrewAnalytics::SetAnalyticsTrackingConsentGranted(bool consent) {
  if (consent)
    Client().RestartTracking();
  else
    Client().StopTracking();
}

void ByteBrewAnalytics::Initialize(Callback onInitialized) {
  // The client is initialised before push notifications are started on it.
  Client().InitializeByteBrew();
  Client().StartPushNotifications();
  // As in the ads mediation, completion is reported before the flag is set, so code in the
  // callback still sees this provider as not initialised. If the callback throws, the flag stays
  // unset.
  if (onInitialized) onInitialized();
  _isInitialized = true;
}

}  // namespace sdk
