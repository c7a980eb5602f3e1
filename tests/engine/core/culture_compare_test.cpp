// Prefix and suffix tests under the culture's collation: equivalent forms and ignorable
// characters, letter case, empty texts, and a locale whose letters differ from the root's.

#include "engine/core/culture_compare.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/culture.h"

namespace ink {
namespace {

// Runs a table of texts and operands through CultureCompare's prefix and suffix tests, then
// repeats a few by hand under a different collation. A case picks the direction with the enum and
// states whether the match should hold. The locale is shared state held by a scope object, so the
// answers depend on which scope is open when the comparison runs.
enum class Check { StartsWith, EndsWith };

struct CompareCase {
  const char* name;
  Check check;
  const char* text;
  const char* operand;
  bool holds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const CompareCase& c, std::ostream* os) {
  *os << c.name;
}

class CultureCompareCase : public ::testing::TestWithParam<CompareCase> {
 protected:
  // Being a member, the scope is open before the test body runs and closes with the fixture, so
  // each case compares under the root locale whatever the process started with.
  CultureLocaleScope root{""};
};

TEST_P(CultureCompareCase, FollowsTheCollation) {
  const CompareCase& c = GetParam();
  bool holds = c.check == Check::StartsWith ? CultureCompare::StartsWith(c.text, c.operand)
                                            : CultureCompare::EndsWith(c.text, c.operand);
  EXPECT_EQ(holds, c.holds);
}

// "\u00E9" is the composed e with acute accent, "e\u0301" the same letter decomposed; "\u00AD"
// is a soft hyphen.
const CompareCase kCases[] = {
    {"ComposedTextDecomposedPrefix", Check::StartsWith, "\u00E9t\u00E9", "e\u0301", true},
    {"DecomposedTextComposedPrefix", Check::StartsWith, "e\u0301t\u00E9", "\u00E9t", true},
    {"ComposedTextDecomposedSuffix", Check::EndsWith, "caf\u00E9", "fe\u0301", true},
    {"DecomposedTextComposedSuffix", Check::EndsWith, "cafe\u0301", "\u00E9", true},
    {"TheBareLetterIsNotTheAccentedOne", Check::StartsWith, "e\u0301t\u00E9", "e", false},
    {"AnAccentedEndIsNotTheBareLetter", Check::EndsWith, "cafe\u0301", "e", false},
    {"LeadingSoftHyphenInTheText", Check::StartsWith, "\u00ADabc", "ab", true},
    {"LeadingSoftHyphenInThePrefix", Check::StartsWith, "abc", "\u00ADab", true},
    {"SoftHyphenInsideTheSuffix", Check::EndsWith, "abc", "b\u00ADc", true},
    {"PlainAsciiPrefix", Check::StartsWith, "whatever", "wh", true},
    {"PlainAsciiNotAPrefix", Check::StartsWith, "whatever", "ha", false},
    {"PlainAsciiSuffix", Check::EndsWith, "whatever", "ver", true},
    {"PlainAsciiNotASuffix", Check::EndsWith, "whatever", "wh", false},
    {"LetterCaseCounts", Check::StartsWith, "Whatever", "wh", false},
    {"LongerThanTheText", Check::StartsWith, "wh", "what", false},
    {"EmptyPrefixBeginsAnyText", Check::StartsWith, "abc", "", true},
    {"EmptySuffixEndsAnyText", Check::EndsWith, "abc", "", true},
    {"EmptyTextHasNoLetter", Check::StartsWith, "", "a", false},
    {"EmptyTextEndsWithEmpty", Check::EndsWith, "", "", true},
};

// The generator uses the case's name as the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CultureCompareCase, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CultureCompareLocale, TheCulturesLocaleDecidesWhatALetterIs) {
  // In traditional Spanish "ch" is one letter of its own.
  {
    CultureLocaleScope root("");
    EXPECT_TRUE(CultureCompare::StartsWith("chico", "c"));
  }
  CultureLocaleScope spanish("es@collation=traditional");
  EXPECT_EQ(Culture::Locale(), "es@collation=traditional");
  // A match has to end on a letter boundary. Under this collation "chico" begins with the single
  // letter "ch", and "c" covers just part of it.
  EXPECT_FALSE(CultureCompare::StartsWith("chico", "c"));
  EXPECT_TRUE(CultureCompare::StartsWith("chico", "ch"));
  // The same rule at the other end: the last letters of "mucho" are "ch" and "o", so "ho" would
  // have to start inside "ch".
  EXPECT_FALSE(CultureCompare::EndsWith("mucho", "ho"));
}

}  // namespace
}  // namespace ink
