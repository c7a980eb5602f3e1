#pragma once
// The key-value save store in one JSON file: typed save, load with a default, has-key, and maps
// from text to typed values. Every save rewrites the file atomically (write aside, flush,
// rename), so a crash mid-write never loses what was stored before. A file that cannot be parsed
// is reported in one log line, kept aside under another name, and the store starts empty.
// Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ink {

class SaveStore {
 public:
  /// The game's store, in World's data folder ("save.json"). Tests point it elsewhere.
  static SaveStore& Default();
  /// Opens (reads) the store file; creates nothing until the first save. An empty path goes back
  /// to World's data folder.
  static void SetDefaultPath(const std::string& path);

  explicit SaveStore(std::string path);
  const std::string& Path() const { return path_; }

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  void SaveInt(std::string_view key, long long value);
  void SaveFloat(std::string_view key, double value);
  void SaveBool(std::string_view key, bool value);
  void SaveString(std::string_view key, std::string_view value);
  void SaveIntMap(std::string_view key, const std::map<std::string, int>& value);

  /// The stored value, or `fallback` when the key is missing or holds another type
  /// (a wrong type is logged once as a warning naming the key).
  long long LoadInt(std::string_view key, long long fallback) const;
  double LoadFloat(std::string_view key, double fallback) const;
  bool LoadBool(std::string_view key, bool fallback) const;
  std::string LoadString(std::string_view key, std::string_view fallback) const;
  /// Entries that are not integers are skipped and reported; the rest come back.
  std::map<std::string, int> LoadIntMap(std::string_view key,
                                        const std::map<std::string, int>& fallback) const;

  /// Re-reads the file (after another process wrote it).
  void Reload();

  /// The file's contents and state; opaque outside save_store.cpp.
  struct Impl;

 private:
  std::string path_;
  std::shared_ptr<Impl> impl_;
};

}  // namespace ink
