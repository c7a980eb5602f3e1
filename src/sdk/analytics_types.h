#pragma once
// The values that analytics calls carry: the enumerations, the ad records, and the custom fields
// of design and resource events.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };
enum class ErrorSeverity {
  Undefined = 0,
  Debug = 1,
  Info = 2,
  Warning = 3,
  Error = 4,
  Critical = 5
};
enum class AdType { Interstitial = 0, Reward = 1, Banner = 2 };
enum class AdAction {
  Undefined = 0,
  Clicked = 1,
  Show = 2,
  FailedShow = 3,
  RewardReceived = 4,
  Request = 5,
  Loaded = 6
};

/// Value names ("Source", "Critical", ...); a number without a name gives its digits.
std::string NameOf(ResourceFlowType v);
std::string NameOf(ErrorSeverity v);
std::string NameOf(AdType v);
std::string NameOf(ProgressionStatus v);

/// One paid ad impression.
struct AdRevenueData {
  AdType adType = AdType::Banner;
  std::string adProvider;
  std::string AdID;
  std::string adLocation;
  /// "AdRevenueData: {type} {provider} {unit} {location}".
  std::string ToString() const;
};

/// An ad event (nothing in the game makes one).
struct AdEventData {
  AdType adType = AdType::Banner;
  std::string adLocation;
  std::string AdID;
  std::string adProvider;
  /// "AdEventData: {type} {location} {unit} {provider}".
  std::string ToString() const;
};

/// A custom field's value; monostate is an absent value.
using FieldValue = std::variant<std::monostate, bool, int, long long, float, double, std::string>;
/// Custom fields in their order.
using AnalyticsFields = std::vector<std::pair<std::string, FieldValue>>;

/// A field value's own text: texts unchanged, numbers in the current culture, "True"/"False".
/// Throws std::invalid_argument for an absent value (naming the field).
std::string FieldText(const std::string& name, const FieldValue& value);
/// A 64-bit float's own text: shortest round-trip digits, current culture, the exponent form
/// below 0.0001 and from 1E+15 on.
std::string DoubleText(double value);
/// A 32-bit float as the general format with at most 7 significant digits, current culture.
std::string NumberText(float value);

}  // namespace sdk
