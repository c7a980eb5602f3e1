/*
 * Writes a level run's report and creates its temporary save folder, turning failures into
 * std::runtime_error with the path and the reason.
 */
#include "app/run_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/core/user_files.h"

namespace inkguard {

void WriteReportFile(const std::string& path, const std::string& text) {
  std::string why = ink::WriteUserFile(path, text);
  if (!why.empty()) throw std::runtime_error("cannot write the report " + path + ": " + why);
}

std::string MakeRunFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "inkguard-run-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the buffer must be writable and pattern holds the
  // real path afterwards.
  if (!::mkdtemp(pattern.data()))
    throw std::runtime_error("cannot create a save folder for the run in " +
                             std::filesystem::temp_directory_path().string() + ": " +
                             std::strerror(errno));
  return pattern;
}

}  // namespace inkguard
