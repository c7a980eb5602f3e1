#include "engine/core/culture_compare.h"

#include <unicode/brkiter.h>
#include <unicode/coleitr.h>
#include <unicode/coll.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/culture.h"

namespace ink {
namespace {

/// The collator and character-boundary finder of one locale, made again when the locale changes.
struct Rules {
  std::string locale;
  std::unique_ptr<icu::Collator> collator;
  std::unique_ptr<icu::BreakIterator> characters;
};

Rules& RulesOfCulture() {
  static Rules rules;
  static bool made = false;
  const std::string& locale = Culture::Locale();
  if (made && rules.locale == locale) return rules;
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale where = locale.empty() ? icu::Locale::getRoot() : icu::Locale(locale.c_str());
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(where, status));
  // Canonical equivalence for every text, not only for the ones ICU's fast path already covers.
  if (U_SUCCESS(status)) collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(where, status));
  if (U_FAILURE(status))
    throw std::runtime_error("no collation rules for the culture '" + locale +
                             "': " + u_errorName(status));
  rules = {locale, std::move(collator), std::move(characters)};
  made = true;
  return rules;
}

bool Equal(const Rules& rules, const icu::UnicodeString& a, const icu::UnicodeString& b) {
  UErrorCode status = U_ZERO_ERROR;
  return rules.collator->compare(a, b, status) == UCOL_EQUAL && U_SUCCESS(status);
}

/// The offsets between user-perceived characters, 0 and the length included: a prefix never
/// ends between a letter and the accent that combines with it.
std::vector<int32_t> Boundaries(Rules& rules, const icu::UnicodeString& text) {
  std::vector<int32_t> out;
  rules.characters->setText(text);
  for (int32_t at = rules.characters->first(); at != icu::BreakIterator::DONE;
       at = rules.characters->next())
    out.push_back(at);
  return out;
}

/// The text's collation elements, ignorable ones left out.
std::vector<int32_t> Elements(const Rules& rules, const icu::UnicodeString& text) {
  std::vector<int32_t> out;
  auto* table = dynamic_cast<icu::RuleBasedCollator*>(rules.collator.get());
  if (!table) return out;
  std::unique_ptr<icu::CollationElementIterator> it(table->createCollationElementIterator(text));
  UErrorCode status = U_ZERO_ERROR;
  for (int32_t e = it->next(status);
       e != icu::CollationElementIterator::NULLORDER && U_SUCCESS(status); e = it->next(status))
    if (e != 0) out.push_back(e);
  return out;
}

/// Whether the text may be cut at `at`: the culture does not read the characters on both sides
/// as one ("ch" is one letter in traditional Spanish, so "chico" does not begin with "c").
bool CutsCleanly(const Rules& rules, const icu::UnicodeString& text, int32_t at,
                 const std::vector<int32_t>& whole) {
  std::vector<int32_t> head = Elements(rules, icu::UnicodeString(text, 0, at));
  std::vector<int32_t> tail = Elements(rules, icu::UnicodeString(text, at));
  return head.size() + tail.size() == whole.size() &&
         std::equal(head.begin(), head.end(), whole.begin()) &&
         std::equal(tail.begin(), tail.end(), whole.begin() + static_cast<long>(head.size()));
}

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

bool CultureCompare::StartsWith(std::string_view text, std::string_view prefix) {
  if (prefix.empty()) return true;
  Rules& rules = RulesOfCulture();
  icu::UnicodeString t = FromUtf8(text), p = FromUtf8(prefix);
  std::vector<int32_t> whole = Elements(rules, t);
  for (int32_t end : Boundaries(rules, t))
    if (Equal(rules, icu::UnicodeString(t, 0, end), p) && CutsCleanly(rules, t, end, whole))
      return true;
  return false;
}

bool CultureCompare::EndsWith(std::string_view text, std::string_view suffix) {
  if (suffix.empty()) return true;
  Rules& rules = RulesOfCulture();
  icu::UnicodeString t = FromUtf8(text), s = FromUtf8(suffix);
  std::vector<int32_t> whole = Elements(rules, t);
  for (int32_t start : Boundaries(rules, t))
    if (Equal(rules, icu::UnicodeString(t, start), s) && CutsCleanly(rules, t, start, whole))
      return true;
  return false;
}

}  // namespace ink
