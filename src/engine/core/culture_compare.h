#pragma once
// Text comparisons under the current culture's collation (ICU, for Culture::Locale()):
// canonically equivalent forms match ("e" + combining acute is "é") and ignorable characters
// (a soft hyphen, say) are ignored. Letter case and accents still count. Main thread only.

#include <string_view>

namespace ink {

class CultureCompare {
 public:
  /// Whether `text` begins with `prefix` under the culture's collation; an empty prefix begins
  /// every text. Texts are UTF-8.
  static bool StartsWith(std::string_view text, std::string_view prefix);
  /// Whether `text` ends with `suffix`; an empty suffix ends every text.
  static bool EndsWith(std::string_view text, std::string_view suffix);
};

}  // namespace ink
