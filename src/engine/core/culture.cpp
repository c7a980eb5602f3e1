#include "engine/core/culture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ink {
namespace {

std::string& Separator() {
  static std::string separator = ".";
  return separator;
}

// "fr_FR.UTF-8@euro" -> "fr_FR"; "C" and "POSIX" are the invariant rules.
std::string LocaleFromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    return locale == "C" || locale == "POSIX" ? std::string() : locale;
  }
  return {};
}

std::string& CurrentLocale() {
  static std::string locale = LocaleFromEnvironment();
  return locale;
}

// Decimal digits of |value| beyond what any rounding below looks at. The C library prints the
// exact binary value, so a midpoint shows up as a 5 followed by zeros and can be rounded away
// from zero as the game's number formats expect (printf itself rounds half to even).
constexpr int kGuardDigits = 30;

struct Digits {
  std::string digits;  // significant digits, no leading zero (unless the value is zero)
  int exponent = 0;    // the power of ten of the first digit
};

// Rounds a digit string to `keep` digits, half away from zero. Returns true when the carry ran
// off the front (999 -> 1000), in which case the result has one more digit.
bool RoundDigits(std::string& digits, size_t keep) {
  if (digits.size() <= keep) return false;
  bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// The significant digits of a finite, non-zero magnitude, rounded to `precision` digits.
Digits SignificantDigits(double magnitude, int precision) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.*e", precision + kGuardDigits, magnitude);
  Digits d;
  std::string text(buf);
  size_t e = text.find('e');
  for (size_t i = 0; i < e; ++i)
    if (text[i] != '.') d.digits.push_back(text[i]);
  d.exponent = std::atoi(text.c_str() + e + 1);
  if (RoundDigits(d.digits, static_cast<size_t>(precision))) {
    d.digits.pop_back();
    ++d.exponent;
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? Culture::MinusSign() + "Infinity" : "Infinity";
}

std::string Scientific(const Digits& d) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) out += Culture::DecimalSeparator() + d.digits.substr(1);
  int e = std::abs(d.exponent);
  out += d.exponent < 0 ? "E-" : "E+";
  if (e < 10) out += '0';
  out += std::to_string(e);
  return out;
}

std::string Positional(const Digits& d) {
  if (d.exponent < 0)
    return "0" + Culture::DecimalSeparator() +
           std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  size_t whole = static_cast<size_t>(d.exponent) + 1;
  if (d.digits.size() <= whole) return d.digits + std::string(whole - d.digits.size(), '0');
  return d.digits.substr(0, whole) + Culture::DecimalSeparator() + d.digits.substr(whole);
}

}  // namespace

const std::string& Culture::DecimalSeparator() {
  return Separator();
}

void Culture::SetDecimalSeparator(std::string separator) {
  Separator() = std::move(separator);
}

const std::string& Culture::Locale() {
  return CurrentLocale();
}

void Culture::SetLocale(std::string locale) {
  CurrentLocale() = std::move(locale);
}

const std::string& Culture::MinusSign() {
  static const std::string minus = "-";
  return minus;
}

std::string Culture::General(double value) {
  constexpr int kPrecision = 7;
  if (!std::isfinite(value)) return NonFinite(value);
  // Negative zero prints as "0": a sign on nothing only confuses the reader.
  if (value == 0) return "0";
  Digits d = SignificantDigits(std::fabs(value), kPrecision);
  // Positional notation while the exponent lies in -5 < e < precision, as the general format
  // has it; 1e-5 and 1e7 already switch to scientific notation.
  bool positional = d.exponent > -5 && d.exponent < kPrecision;
  std::string body = positional ? Positional(d) : Scientific(d);
  return value < 0 ? MinusSign() + body : body;
}

std::string Culture::Integer(long long value) {
  std::string text = std::to_string(value);
  if (value < 0) return MinusSign() + text.substr(1);
  return text;
}

std::string Culture::Fixed(double value, int decimals) {
  if (!std::isfinite(value)) return NonFinite(value);
  if (decimals < 0) decimals = 0;
  if (decimals > 99) decimals = 99;
  int printed = decimals + kGuardDigits;
  double magnitude = std::fabs(value);
  // 309 integer digits at most for a finite double, plus the point and the decimals.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", printed, magnitude);
  std::string text = buffer;

  size_t point = text.find('.');
  std::string digits = text.substr(0, point) + text.substr(point + 1);
  size_t whole = point;
  if (RoundDigits(digits, whole + static_cast<size_t>(decimals))) ++whole;
  std::string out = digits.substr(0, whole);
  if (decimals > 0) out += DecimalSeparator() + digits.substr(whole);
  // A value that rounds to zero prints without a sign ("0.00", not "-0.00").
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  return value < 0 && !zero ? MinusSign() + out : out;
}

CultureLocaleScope::CultureLocaleScope(std::string locale) : saved_(Culture::Locale()) {
  Culture::SetLocale(std::move(locale));
}

CultureLocaleScope::~CultureLocaleScope() {
  Culture::SetLocale(saved_);
}

CultureScope::CultureScope(std::string separator) : saved_(Culture::DecimalSeparator()) {
  Culture::SetDecimalSeparator(std::move(separator));
}

CultureScope::~CultureScope() {
  Culture::SetDecimalSeparator(saved_);
}

}  // namespace ink
