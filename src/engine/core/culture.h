#pragma once
// Culture-aware number text: the general format with at most 7 significant digits (the way a
// 32-bit float prints by default), fixed decimals ("F" + n), booleans as "True"/"False", and a
// settable decimal separator so that the game can be tested under a comma culture. The culture
// stands for a locale (its text comparisons follow that locale's collation, culture_compare.h).

#include <string>

namespace ink {

class Culture {
 public:
  /// The current culture's decimal separator ("." by default).
  static const std::string& DecimalSeparator();
  static void SetDecimalSeparator(std::string separator);
  /// The locale the culture stands for, as an ICU locale name ("fr_FR"); empty for the
  /// invariant (root) rules. Read once from LC_ALL, LC_COLLATE or LANG ("C" and "POSIX" are the
  /// invariant ones); settable for tests.
  static const std::string& Locale();
  static void SetLocale(std::string locale);
  /// The current culture's minus sign ("-").
  static const std::string& MinusSign();

  /// General format, at most 7 significant digits: 0.1f -> "0.1", 1234567.0 -> "1234567",
  /// 12345678.0 -> "1.234568E+07", 1e-5 -> "1E-05".
  static std::string General(double value);
  /// Integers in plain decimal with the culture's minus sign.
  static std::string Integer(long long value);
  /// Fixed decimals: Fixed(2.5, 2) -> "2.50".
  static std::string Fixed(double value, int decimals);
  static std::string Bool(bool value) { return value ? "True" : "False"; }
};

/// Sets a locale for the life of the guard (tests).
class CultureLocaleScope {
 public:
  explicit CultureLocaleScope(std::string locale);
  ~CultureLocaleScope();

 private:
  std::string saved_;
};

/// Sets a decimal separator for the life of the guard (tests).
class CultureScope {
 public:
  explicit CultureScope(std::string separator);
  ~CultureScope();

 private:
  std::string saved_;
};

}  // namespace ink
