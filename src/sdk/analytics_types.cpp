/*
 * Turns analytics values into text. Enumerations go through name tables, while custom fields are
 * dispatched on the type held by their variant. 64-bit floats use a formatter built on
 * std::to_chars, whereas 32-bit floats use the culture's general format. The culture supplies
 * separators and signs, so the same number can read differently under another culture.
 */
#include "sdk/analytics_types.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/culture.h"

namespace sdk {
namespace {

// The tables are indexed by the enumerator's number, so their order must match the enum
// declarations. With three names, 2 gives the last name and 3 gives the text of the number.
template <class E, size_t N>
std::string Name(E v, const char* const (&names)[N]) {
  int i = static_cast<int>(v);
  return i >= 0 && i < static_cast<int>(N) ? names[i] : ink::Culture::Integer(i);
}

// A 64-bit float's own text: the shortest digits that read back to the same value, written
// positionally while the power of ten lies in -5 < e < 15 and in the exponent form (at least
// two exponent digits) beyond, with the culture's separator and minus sign. The layout follows
// the general format's, not the length of the text: 100000 stays "100000", never "1E+05".
std::string ShortestText(double magnitude) {
  char buf[64];
  // Without a precision argument, to_chars writes the shortest digits that round-trip. The
  // scientific form gives one digit before the point, so the digits and the exponent can be taken
  // apart below.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  std::string raw(buf, ec == std::errc() ? end : buf);
  size_t e = raw.find('e');
  if (e == std::string::npos) return raw;
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (raw[i] != '.') digits += raw[i];
  // Skips the 'e'; atoi accepts the sign and leading zeros, so "+05" gives 5 and "-03" gives -3.
  int exponent = std::atoi(raw.c_str() + e + 1);
  const std::string& sep = ink::Culture::DecimalSeparator();
  if (exponent > -5 && exponent < 15) {
    // 0.00123 arrives as "1.23e-03": digits "123" and exponent -3 give "0", the separator, two
    // zeros and "123".
    if (exponent < 0)
      return "0" + sep + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    // Count of digits before the separator. 1234.5 has digits "12345" and exponent 3, so four go
    // in front and "5" follows; 100000 has the single digit "1" and is padded with five zeros.
    size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
    return digits.substr(0, whole) + sep + digits.substr(whole);
  }
  // 1.5e-7 becomes "1.5E-07" with a point as separator; a single digit gets no separator, as in
  // "1E+15".
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += sep + digits.substr(1);
  int a = std::abs(exponent);
  return out + (exponent < 0 ? "E-" : "E+") + (a < 10 ? "0" : "") + std::to_string(a);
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
  // Only monostate gets this far, since every other alternative has returned above.
  throw std::invalid_argument("Value cannot be null. Field: " + name);
}

std::string DoubleText(double value) {
  // Infinities, NaN and both zeros go to the culture's own format; ShortestText expects a finite,
  // positive magnitude.
  if (!std::isfinite(value) || value == 0) return ink::Culture::General(value);
  std::string body = ShortestText(std::fabs(value));
  return value < 0 ? ink::Culture::MinusSign() + body : body;
}

// Not sent through DoubleText: 0.1f widened to double would show its rounding error, as
// 0.10000000149011612.
std::string NumberText(float value) {
  return ink::Culture::General(static_cast<double>(value));
}

}  // namespace sdk
