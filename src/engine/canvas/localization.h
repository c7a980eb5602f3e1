#pragma once
// Localized strings: a table of languages (data/localization/<code>.json, each a map from key to
// text), a current language, and a change notification that tells every subscriber the new text
// of its key when the language changes. Main thread only.
//
// Language file: {"language": "en", "name": "English", "strings": {"coins": "Coins: {0}"}}

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"

namespace ink {

class Localization {
 public:
  /// Reads every *.json of `folder` as one language; throws DataError naming the file, the
  /// JSON path and what was expected. A missing folder loads nothing. The first language read (by
  /// code order) becomes current unless one is current already and still present.
  static void LoadFolder(const std::string& folder);
  /// Adds or replaces one language from a JSON text (tests, tools); `file` names it in errors.
  static void LoadText(std::string_view text, const std::string& file);
  /// Forgets every language and subscriber (between tests).
  static void Reset();

  static std::vector<std::string> Languages();
  static const std::string& CurrentLanguage();
  /// Switches language and notifies every subscriber whose text changed. An unknown code is
  /// refused with a warning and changes nothing; returns whether it switched.
  static bool SetLanguage(const std::string& code);

  /// The text of `key` in the current language; the key itself when the language lacks it
  /// (warned once per key and language), so a missing string shows up on screen.
  static std::string Get(const std::string& key);
  /// Calls `changed(newText)` whenever the text of `key` changes; returns an id for Unsubscribe.
  static int Subscribe(const std::string& key, std::function<void(const std::string&)> changed);
  static void Unsubscribe(int id);
  static int SubscriberCount();
};

/// A reference to one localized string, as set in data: {"key": "coins"} or just "coins".
struct LocalizedString {
  std::string key;
  bool IsEmpty() const { return key.empty(); }
  /// The text for the current language, obtained at once.
  std::string GetLocalizedString() const { return Localization::Get(key); }
  /// Subscribes to changes of this string's text; returns the id to unsubscribe.
  int SubscribeChanged(std::function<void(const std::string&)> changed) const {
    return Localization::Subscribe(key, std::move(changed));
  }
};

/// Reads a LocalizedString field written as a bare key or as {"key": ...}.
void FieldLocalized(Fields& f, std::string_view name, LocalizedString& value);

}  // namespace ink
