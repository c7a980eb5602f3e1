/*
 * Settles the run's save folder and removes it at the end only if MakeRunFolder created it; a
 * given folder stays.
 */
#include "app/save_folder.h"

#include <filesystem>
#include <system_error>

#include "app/run_files.h"

namespace inkguard {
namespace fs = std::filesystem;

void SaveFolder::Make(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return;
  std::string why;
  // symlink_status does not follow links, so a dangling link counts as something in the way.
  if (fs::exists(fs::symlink_status(path, ec))) {
    why = "it is not a folder";
  } else if (!fs::create_directories(path, ec) && ec) {
    why = ec.message();
  } else {
    return;
  }
  throw SaveFolderError("cannot use the save folder " + path + ": " + why);
}

SaveFolder::SaveFolder(const std::string& given) {
  if (!given.empty()) {
    Make(given);
    path_ = given;
    return;
  }
  path_ = MakeRunFolder();
  owned_ = true;
}

SaveFolder::~SaveFolder() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (owned_) fs::remove_all(path_, ec);
}

}  // namespace inkguard
