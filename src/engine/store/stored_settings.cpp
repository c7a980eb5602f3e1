/*
 * Both calls go to one slot built on first use, so a path set here holds for later reads.
 */
#include "engine/store/stored_settings.h"

#include "engine/store/store_slot.h"

namespace ink {
namespace {

StoreSlot& Slot() {
  static StoreSlot slot("settings.json");
  return slot;
}

}  // namespace

SaveStore& StoredSettings::Get() {
  return Slot().Get();
}

void StoredSettings::SetPath(const std::string& path) {
  Slot().SetPath(path);
}

}  // namespace ink
