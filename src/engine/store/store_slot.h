#pragma once
// Where one of the engine's stores lives: a file of a fixed name in World's data folder, unless
// a path was set. Inside the store folder only (SaveStore and StoredSettings use it).

#include <map>
#include <memory>
#include <string>

#include "engine/store/save_store.h"

namespace ink {

class StoreSlot {
 public:
  explicit StoreSlot(std::string fileName) : fileName_(std::move(fileName)) {}
  /// The store at the current path; re-read from its file whenever the path changes or a new
  /// World has started (a new World is a fresh start of the game: tests make one each).
  SaveStore& Get();
  /// Sets the path and re-reads the store there; an empty path means World's data folder.
  void SetPath(const std::string& path);

 private:
  std::string WantedPath() const;
  SaveStore& OpenAt(const std::string& path);

  std::string fileName_;
  std::string override_;
  SaveStore* current_ = nullptr;
  unsigned long long world_ = 0;  // the Serial of the World the current store was read for
  // Stores are kept for the life of the process, so a reference handed out earlier stays valid
  // after the folder changed (each test makes a World of its own).
  std::map<std::string, std::unique_ptr<SaveStore>> stores_;
};

}  // namespace ink
