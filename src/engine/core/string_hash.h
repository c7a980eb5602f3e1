#pragma once
// A 32-bit hash of a text that is the same in every run and on every machine (save keys are
// built from it, so it must never change).

#include <cstdint>
#include <string_view>

namespace ink {

/// FNV-1a over the text's bytes, as a signed 32-bit value (it may be negative).
int32_t StableStringHash(std::string_view text);

}  // namespace ink
