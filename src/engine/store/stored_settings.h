#pragma once
// The platform's stored settings: where self-persisting observable variables keep their values
// ("settings.json" in the data folder), separate from the save store. Same atomic writes.

#include <string>
#include <string_view>

namespace ink {

class SaveStore;

class StoredSettings {
 public:
  /// The settings store in World's data folder; tests point it elsewhere.
  static SaveStore& Get();
  /// Opens (reads) the settings file at `path`; an empty path goes back to World's data folder.
  static void SetPath(const std::string& path);
};

}  // namespace ink
