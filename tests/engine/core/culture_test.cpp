/*
 * Pins down how Culture turns numbers and booleans into text: general format, fixed decimals,
 * integers and the decimal separator in force. The tables write their expected text with a comma.
 * Each case is combined with both separators, a CultureScope puts the chosen one in force, and
 * WithSeparator rewrites the expected text to match. The separator is shared state, so the scopes
 * must nest and close in order.
 */
#include "engine/core/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

namespace ink {
namespace {

// Each case is written with "," for the decimal separator; the point culture expects "." there.
struct GeneralCase {
  const char* name;
  double value;
  const char* text;
};

// Replaces each comma and copies everything else, so "1,234568E+07" becomes "1.234568E+07" for the
// point culture. This works because no expected text uses a comma for grouping thousands.
std::string WithSeparator(std::string text, const std::string& separator) {
  std::string out;
  for (char c : text) out += c == ',' ? separator : std::string(1, c);
  return out;
}

void PrintTo(const GeneralCase& c, std::ostream* os) {
  *os << c.name << " " << c.value;
}

// Each case runs under both separators; the name says which.
template <class Case>
std::string CultureCaseName(const ::testing::TestParamInfo<std::tuple<Case, std::string>>& info) {
  // Combining gives two tests per case, and GoogleTest requires unique names within a suite, hence
  // the suffix.
  return std::string(std::get<0>(info.param).name) +
         (std::string(std::get<1>(info.param)) == "." ? "_Point" : "_Comma");
}

class CultureGeneral : public ::testing::TestWithParam<std::tuple<GeneralCase, std::string>> {};

TEST_P(CultureGeneral, PrintsAtMostSevenSignificantDigits) {
  auto [c, separator] = GetParam();
  CultureScope culture(separator);
  EXPECT_EQ(Culture::General(c.value), WithSeparator(c.text, separator)) << c.value;
}

// Values with an exponent from -4 to 6 after rounding print plainly, others in E notation with at
// least two exponent digits; trailing zeros are dropped. Rounding comes before that choice:
// 9999999.5 has eight digits, rounds up to 10000000 and so prints as 1E+07. Float literals widen
// to double with their error, which seven digits hide: 0.1f still gives 0,1.
const GeneralCase kGeneralCases[] = {
    {"PointOneFloat", 0.1f, "0,1"},
    {"TwoAndAHalf", 2.5, "2,5"},
    {"MinusTwoAndAHalf", -2.5, "-2,5"},
    {"Zero", 0, "0"},
    {"MinusZero", -0.0, "0"},
    {"One", 1, "1"},
    {"Hundred", 100, "100"},
    {"SevenDigits", 1234567, "1234567"},
    {"EightDigits", 12345678, "1,234568E+07"},
    {"RoundsUpToTenMillion", 9999999.5, "1E+07"},
    {"TenMillion", 1e7, "1E+07"},
    {"TenThousandth", 0.0001, "0,0001"},
    {"HundredThousandth", 0.00001, "1E-05"},
    {"HundredThousandthFloat", 0.00001f, "1E-05"},
    {"SmallNegative", -0.000123456789, "-0,0001234568"},
    {"TinyExponent", 1.5e-10, "1,5E-10"},
    {"FloatMax", 3.4028234663852886e38, "3,402823E+38"},
    {"NearlyOneFloat", 0.9999999f, "0,9999999"},
    {"OneThird", 1.0 / 3.0, "0,3333333"},
    {"SevenDigitFloat", 1234567.125f, "1234567"},
    {"FloatWithDecimals", 123.456f, "123,456"},
    // Midpoints round away from zero: 12345675 lies exactly between 1234567 and 1234568 E+07.
    {"MidpointAwayFromZero", 12345675, "1,234568E+07"},
    {"MidpointBelow", 12345665, "1,234567E+07"},
    {"NegativeMidpoint", -12345665, "-1,234567E+07"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CultureGeneral,
                         ::testing::Combine(::testing::ValuesIn(kGeneralCases),
                                            ::testing::Values(std::string("."), std::string(","))),
                         CultureCaseName<GeneralCase>);

// These are words without a decimal separator, so they need no run per culture.
TEST(CultureGeneralSpecial, NonFiniteValues) {
  EXPECT_EQ(Culture::General(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(Culture::General(std::numeric_limits<double>::infinity()), "Infinity");
  EXPECT_EQ(Culture::General(-std::numeric_limits<double>::infinity()), "-Infinity");
}

struct FixedCase {
  const char* name;
  double value;
  int decimals;
  const char* text;
};

void PrintTo(const FixedCase& c, std::ostream* os) {
  *os << c.name << " " << c.value << " F" << c.decimals;
}

class CultureFixed : public ::testing::TestWithParam<std::tuple<FixedCase, std::string>> {};

TEST_P(CultureFixed, RoundsHalfAwayFromZero) {
  auto [c, separator] = GetParam();
  CultureScope culture(separator);
  EXPECT_EQ(Culture::Fixed(c.value, c.decimals), WithSeparator(c.text, separator))
      << c.value << " F" << c.decimals;
}

const FixedCase kFixedCases[] = {
    {"TwoDecimals", 2.5, 2, "2,50"},
    {"HalfAwayFromZero", 2.5, 0, "3"},
    {"NegativeHalf", -2.5, 0, "-3"},
    {"ExactMidpoint", 0.125, 2, "0,13"},  // exact midpoint: away from zero (printf would give 0.12)
    {"NegativeExactMidpoint", -0.125, 2, "-0,13"},
    {"StoredBelowMidpoint", 2.675, 2, "2,67"},  // 2.675 is stored just below the midpoint
    {"HalfUp", 0.5, 0, "1"},
    {"OneAndAHalf", 1.5, 0, "2"},
    {"NineNinetyFiveStoredBelow", 9.995, 2, "9,99"},  // stored below the midpoint as well
    {"CarriesIntoTens", 9.9951, 2, "10,00"},
    {"CarriesIntoThousands", 999.5, 0, "1000"},
    {"ZeroWithDecimals", 0, 3, "0,000"},
    {"NegativeRoundsToZero", -0.001, 2, "0,00"},
    {"LargeWithOneDecimal", 1234567.891, 1, "1234567,9"},
    {"FloatNineDecimals", 0.1f, 9, "0,100000001"},
    {"Integer", 42, 0, "42"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CultureFixed,
                         ::testing::Combine(::testing::ValuesIn(kFixedCases),
                                            ::testing::Values(std::string("."), std::string(","))),
                         CultureCaseName<FixedCase>);

TEST(CultureInteger, PlainDecimalWithMinusSign) {
  EXPECT_EQ(Culture::Integer(0), "0");
  EXPECT_EQ(Culture::Integer(-40), "-40");
  EXPECT_EQ(Culture::Integer(2147483647), "2147483647");
  // The magnitude of the smallest long long does not fit in a long long, so code that negates the
  // value before printing its digits would overflow here.
  EXPECT_EQ(Culture::Integer(std::numeric_limits<long long>::min()), "-9223372036854775808");
}

TEST(CultureScopeTest, RestoresTheSeparatorItReplaced) {
  {
    CultureScope comma(",");
    EXPECT_EQ(Culture::DecimalSeparator(), ",");
    {
      CultureScope point(".");
      EXPECT_EQ(Culture::General(0.5), "0.5");
    }
    // The inner scope has closed, so the comma set by the outer one must be back.
    EXPECT_EQ(Culture::General(0.5), "0,5");
  }
  // With both scopes closed the separator is the one from before the test, expected to be a point.
  EXPECT_EQ(Culture::DecimalSeparator(), ".");
  EXPECT_EQ(Culture::Bool(true), "True");
  EXPECT_EQ(Culture::Bool(false), "False");
}

}  // namespace
}  // namespace ink
