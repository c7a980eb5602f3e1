#include "engine/core/culture_compare.h"

#include <dlfcn.h>
#include <unicode/ubrk.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/ustring.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/culture.h"

namespace ink {
namespace {

// ICU's entry points carry its version ("ucol_open_72"); its headers rename them, so the names
// are taken through the same macros.
#define INK_ICU_TEXT(x) #x
#define INK_ICU_NAME(x) INK_ICU_TEXT(x)

/// ICU's collation and character boundaries, loaded when a comparison first needs them: most
/// runs compare no text, and ICU's libraries are large and slow to map and relocate at start-up.
struct Icu {
  decltype(&ucol_open) open = nullptr;
  decltype(&ucol_close) close = nullptr;
  decltype(&ucol_setAttribute) setAttribute = nullptr;
  decltype(&ucol_strcoll) strcoll = nullptr;
  decltype(&ucol_openElements) openElements = nullptr;
  decltype(&ucol_next) next = nullptr;
  decltype(&ucol_closeElements) closeElements = nullptr;
  decltype(&ubrk_open) openBreaks = nullptr;
  decltype(&ubrk_close) closeBreaks = nullptr;
  decltype(&ubrk_setText) setText = nullptr;
  decltype(&ubrk_first) firstBreak = nullptr;
  decltype(&ubrk_next) nextBreak = nullptr;
  decltype(&u_strFromUTF8WithSub) fromUtf8 = nullptr;
  decltype(&u_errorName) errorName = nullptr;
};

template <class F>
void Bind(void* lib, F& fn, const char* name) {
  fn = reinterpret_cast<F>(dlsym(lib, name));
  if (!fn) throw std::runtime_error(std::string("ICU has no ") + name);
}

const Icu& LoadedIcu() {
  static Icu icu;
  static bool loaded = false;
  if (loaded) return icu;
  // The collation library brings in ICU's common one, where the rest are found.
  const char* file = "libicui18n.so." INK_ICU_NAME(U_ICU_VERSION_MAJOR_NUM);
  void* lib = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!lib) throw std::runtime_error(std::string("cannot load ICU: ") + dlerror());
  Bind(lib, icu.open, INK_ICU_NAME(ucol_open));
  Bind(lib, icu.close, INK_ICU_NAME(ucol_close));
  Bind(lib, icu.setAttribute, INK_ICU_NAME(ucol_setAttribute));
  Bind(lib, icu.strcoll, INK_ICU_NAME(ucol_strcoll));
  Bind(lib, icu.openElements, INK_ICU_NAME(ucol_openElements));
  Bind(lib, icu.next, INK_ICU_NAME(ucol_next));
  Bind(lib, icu.closeElements, INK_ICU_NAME(ucol_closeElements));
  Bind(lib, icu.openBreaks, INK_ICU_NAME(ubrk_open));
  Bind(lib, icu.closeBreaks, INK_ICU_NAME(ubrk_close));
  Bind(lib, icu.setText, INK_ICU_NAME(ubrk_setText));
  Bind(lib, icu.firstBreak, INK_ICU_NAME(ubrk_first));
  Bind(lib, icu.nextBreak, INK_ICU_NAME(ubrk_next));
  Bind(lib, icu.fromUtf8, INK_ICU_NAME(u_strFromUTF8WithSub));
  Bind(lib, icu.errorName, INK_ICU_NAME(u_errorName));
  loaded = true;  // the library stays loaded for the process
  return icu;
}

using Text = std::u16string;

/// The collator and character-boundary finder of one locale, made again when the locale changes.
struct Rules {
  const Icu* icu = nullptr;
  std::string locale;
  UCollator* collator = nullptr;
  UBreakIterator* characters = nullptr;

  Rules() = default;
  Rules(const Rules&) = delete;
  Rules& operator=(const Rules&) = delete;
  ~Rules() { Release(); }
  void Release() {
    if (characters) icu->closeBreaks(characters);
    if (collator) icu->close(collator);
    characters = nullptr;
    collator = nullptr;
  }
};

Rules& RulesOfCulture() {
  static Rules rules;
  static bool made = false;
  const std::string& locale = Culture::Locale();
  if (made && rules.locale == locale) return rules;
  const Icu& icu = LoadedIcu();
  const char* where = locale.empty() ? "root" : locale.c_str();
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = icu.open(where, &status);
  // Canonical equivalence for every text, not only for the ones ICU's fast path already covers.
  if (U_SUCCESS(status)) icu.setAttribute(collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  UBreakIterator* characters = nullptr;
  if (U_SUCCESS(status)) characters = icu.openBreaks(UBRK_CHARACTER, where, nullptr, 0, &status);
  if (U_FAILURE(status)) {
    if (characters) icu.closeBreaks(characters);
    if (collator) icu.close(collator);
    throw std::runtime_error("no collation rules for the culture '" + locale +
                             "': " + icu.errorName(status));
  }
  rules.Release();
  rules.icu = &icu;
  rules.locale = locale;
  rules.collator = collator;
  rules.characters = characters;
  made = true;
  return rules;
}

int32_t Length(const Text& t) {
  return static_cast<int32_t>(t.size());
}

bool Equal(const Rules& rules, const Text& a, const Text& b) {
  return rules.icu->strcoll(rules.collator, a.data(), Length(a), b.data(), Length(b)) == UCOL_EQUAL;
}

/// The offsets between user-perceived characters, 0 and the length included: a prefix never
/// ends between a letter and the accent that combines with it.
std::vector<int32_t> Boundaries(Rules& rules, const Text& text) {
  std::vector<int32_t> out;
  static const UChar kEmpty = 0;  // ICU wants a pointer even for an empty text
  UErrorCode status = U_ZERO_ERROR;
  rules.icu->setText(rules.characters, text.empty() ? &kEmpty : text.data(), Length(text), &status);
  if (U_FAILURE(status)) return out;
  for (int32_t at = rules.icu->firstBreak(rules.characters); at != UBRK_DONE;
       at = rules.icu->nextBreak(rules.characters))
    out.push_back(at);
  return out;
}

/// The text's collation elements, ignorable ones left out.
std::vector<int32_t> Elements(const Rules& rules, const Text& text) {
  std::vector<int32_t> out;
  UErrorCode status = U_ZERO_ERROR;
  UCollationElements* it =
      rules.icu->openElements(rules.collator, text.data(), Length(text), &status);
  if (U_FAILURE(status)) return out;
  for (int32_t e = rules.icu->next(it, &status); e != UCOL_NULLORDER && U_SUCCESS(status);
       e = rules.icu->next(it, &status))
    if (e != 0) out.push_back(e);
  rules.icu->closeElements(it);
  return out;
}

/// Whether the text may be cut at `at`: the culture does not read the characters on both sides
/// as one ("ch" is one letter in traditional Spanish, so "chico" does not begin with "c").
bool CutsCleanly(const Rules& rules, const Text& text, int32_t at,
                 const std::vector<int32_t>& whole) {
  std::vector<int32_t> head = Elements(rules, text.substr(0, static_cast<size_t>(at)));
  std::vector<int32_t> tail = Elements(rules, text.substr(static_cast<size_t>(at)));
  return head.size() + tail.size() == whole.size() &&
         std::equal(head.begin(), head.end(), whole.begin()) &&
         std::equal(tail.begin(), tail.end(), whole.begin() + static_cast<long>(head.size()));
}

/// UTF-16 of a UTF-8 text; malformed bytes become U+FFFD.
Text FromUtf8(const Rules& rules, std::string_view text) {
  Text out(text.size() + 1, u'\0');  // UTF-16 never needs more units than UTF-8 has bytes
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  rules.icu->fromUtf8(out.data(), Length(out), &length, text.data(),
                      static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  return out;
}

/// Whether `text`, cut at one of its character boundaries where the culture reads no letter
/// across the cut, has `piece` before the cut (`before`) or after it, as the culture compares.
bool HasPieceAtACut(std::string_view text, std::string_view piece, bool before) {
  if (piece.empty()) return true;
  Rules& rules = RulesOfCulture();
  Text t = FromUtf8(rules, text), p = FromUtf8(rules, piece);
  std::vector<int32_t> whole = Elements(rules, t);
  for (int32_t cut : Boundaries(rules, t)) {
    size_t at = static_cast<size_t>(cut);
    if (Equal(rules, before ? t.substr(0, at) : t.substr(at), p) &&
        CutsCleanly(rules, t, cut, whole))
      return true;
  }
  return false;
}

}  // namespace

bool CultureCompare::StartsWith(std::string_view text, std::string_view prefix) {
  return HasPieceAtACut(text, prefix, true);
}

bool CultureCompare::EndsWith(std::string_view text, std::string_view suffix) {
  return HasPieceAtACut(text, suffix, false);
}

}  // namespace ink
