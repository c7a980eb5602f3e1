#pragma once
// What the fuzz targets share: a quiet log and a scratch folder of their own.

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"

namespace ink::fuzz {

/// A fresh folder for files the target writes, made once per process (TMPDIR decides where).
inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "inkguard-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) abort();
    return pattern;
  }();
  return folder;
}

/// Empties the scratch folder between inputs, so that no input depends on an earlier one.
inline void ClearScratch() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(ScratchFolder(), ec))
    std::filesystem::remove_all(e.path(), ec);
}

/// Log lines of bad inputs are expected by the thousand; only crashes matter.
inline void Quiet() {
  Log::SetEcho(false);
}

}  // namespace ink::fuzz
