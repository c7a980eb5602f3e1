#pragma once
// The folder a run keeps its saves, settings and service logs in: the one the player gave (made
// when missing) or, for a headless level run without one, a fresh folder of its own that goes
// when the run ends.

#include <stdexcept>
#include <string>

namespace inkguard {

/// A save folder that cannot be made or used; what() is one line naming it and why.
class SaveFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveFolder {
 public:
  /// `given` empty: a new folder of the run's own. Otherwise that folder, made when missing;
  /// throws SaveFolderError when something else stands there or it cannot be made.
  explicit SaveFolder(const std::string& given);
  ~SaveFolder();
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  const std::string& Path() const { return path_; }

  /// Makes `path` (and the folders above it) when missing; throws SaveFolderError otherwise.
  static void Make(const std::string& path);

 private:
  std::string path_;
  bool owned_ = false;
};

}  // namespace inkguard
