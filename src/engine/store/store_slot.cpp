/*
 * Works out which file a store lives in and hands out one cached SaveStore per path. Get keeps the
 * current store while both its path and the World's serial still match; otherwise it goes through
 * OpenAt, as SetPath does every time.
 */
#include "engine/store/store_slot.h"

#include <filesystem>

#include "engine/core/world.h"

namespace ink {

std::string StoreSlot::WantedPath() const {
  if (!override_.empty()) return override_;
  std::string folder = World::HasCurrent() ? World::Current().dataFolder : ".";
  return (std::filesystem::path(folder) / fileName_).string();
}

namespace {
unsigned long long CurrentWorld() {
  return World::HasCurrent() ? World::Current().Serial() : 0;
}
}  // namespace

SaveStore& StoreSlot::OpenAt(const std::string& path) {
  // Indexing adds a null entry for a path seen for the first time, so null here means the store
  // has yet to be made.
  std::unique_ptr<SaveStore>& store = stores_[path];
  if (store)
    store->Reload();
  else
    store = std::make_unique<SaveStore>(path);
  current_ = store.get();
  world_ = CurrentWorld();
  return *store;
}

SaveStore& StoreSlot::Get() {
  std::string path = WantedPath();
  if (current_ && current_->Path() == path && world_ == CurrentWorld()) return *current_;
  return OpenAt(path);
}

void StoreSlot::SetPath(const std::string& path) {
  override_ = path;
  OpenAt(WantedPath());
}

}  // namespace ink
