#pragma once
// Text that leaves the engine for a log or a report must be valid UTF-8: a JSON writer refuses
// anything else, and a terminal shows it garbled. Bytes read from damaged files are mended here.

#include <string>
#include <string_view>
#include <vector>

namespace ink {

/// `text` with every ill-formed UTF-8 sequence (a stray byte, a cut sequence, an overlong form,
/// a surrogate, a code point past U+10FFFF) replaced by U+FFFD, one per maximal ill-formed part.
/// Valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

/// The characters (code points) of `text`, each as its bytes; an ill-formed part counts as one
/// character, as ValidUtf8 would replace it by one.
std::vector<std::string_view> Utf8Characters(std::string_view text);

}  // namespace ink
