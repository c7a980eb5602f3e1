#include "sdk/analytics_types.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/culture.h"

namespace sdk {
namespace {

template <class E, size_t N>
std::string Name(E v, const char* const (&names)[N]) {
  int i = static_cast<int>(v);
  return i >= 0 && i < static_cast<int>(N) ? names[i] : ink::Culture::Integer(i);
}

// A 64-bit float's shortest round-trip text, with the culture's separator and minus sign.
std::string DoubleText(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string raw(buf, ec == std::errc() ? end : buf);
  std::string out;
  for (char c : raw) {
    if (c == '.')
      out += ink::Culture::DecimalSeparator();
    else if (c == '-')
      out += ink::Culture::MinusSign();
    else if (c == 'e')
      out += 'E';
    else
      out += c;
  }
  return out;
}

}  // namespace

std::string NameOf(ResourceFlowType v) {
  static const char* const names[] = {"Undefined", "Source", "Sink"};
  return Name(v, names);
}

std::string NameOf(ErrorSeverity v) {
  static const char* const names[] = {"Undefined", "Debug", "Info", "Warning", "Error", "Critical"};
  return Name(v, names);
}

std::string NameOf(AdType v) {
  static const char* const names[] = {"Interstitial", "Reward", "Banner"};
  return Name(v, names);
}

std::string NameOf(ProgressionStatus v) {
  static const char* const names[] = {"Undefined", "Start", "Complete", "Fail"};
  return Name(v, names);
}

std::string AdRevenueData::ToString() const {
  return "AdRevenueData: " + NameOf(adType) + " " + adProvider + " " + AdID + " " + adLocation;
}

std::string AdEventData::ToString() const {
  return "AdEventData: " + NameOf(adType) + " " + adLocation + " " + AdID + " " + adProvider;
}

std::string FieldText(const std::string& name, const FieldValue& value) {
  if (auto s = std::get_if<std::string>(&value)) return *s;
  if (auto b = std::get_if<bool>(&value)) return ink::Culture::Bool(*b);
  if (auto i = std::get_if<int>(&value)) return ink::Culture::Integer(*i);
  if (auto l = std::get_if<long long>(&value)) return ink::Culture::Integer(*l);
  if (auto f = std::get_if<float>(&value)) return NumberText(*f);
  if (auto d = std::get_if<double>(&value)) return DoubleText(*d);
  throw std::invalid_argument("Value cannot be null. Field: " + name);
}

std::string NumberText(float value) {
  return ink::Culture::General(static_cast<double>(value));
}

}  // namespace sdk
