#include "engine/store/save_store.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/user_files.h"
#include "engine/data/json_parse.h"
#include "engine/store/store_slot.h"

namespace ink {

using Json = nlohmann::json;
namespace fs = std::filesystem;

struct SaveStore::Impl {
  Json data = Json::object();
  // False when the file on disk could not be read or kept aside: writing would destroy it.
  bool writable = true;
  // Set after a failed write, so that a failing disk reports once, not on every save.
  bool writeFailing = false;
};

namespace {

// JSON has no NaN or infinity; such floats are stored as {"$float": "NaN"} and friends.
constexpr const char* kFloatTag = "$float";

bool IsTaggedFloat(const Json& j) {
  return j.is_object() && j.size() == 1 && j.contains(kFloatTag) && j[kFloatTag].is_string();
}

std::string Describe(const Json& j) {
  if (IsTaggedFloat(j) || j.is_number_float()) return "a float";
  if (j.is_number_unsigned() && j.get<unsigned long long>() > LLONG_MAX)
    return "an integer too large to load";
  if (j.is_number_integer()) return "an integer";
  if (j.is_boolean()) return "a bool";
  if (j.is_string()) return "a text";
  if (j.is_object()) return "a map";
  return std::string("a JSON ") + j.type_name();
}

bool FitsInt(const Json& j) {
  if (j.is_number_unsigned()) return j.get<unsigned long long>() <= INT_MAX;
  return j.is_number_integer() && j.get<long long>() >= INT_MIN && j.get<long long>() <= INT_MAX;
}

// Why `text` is no store file, or empty when it is one (then `out` holds it). Nesting is bounded
// here, so no later dump of the store can run out of stack on what a file held.
std::string ParseStore(const std::string& text, Json& out) {
  Json j;
  std::string problem = TryParseJson(text, j);
  if (!problem.empty()) return problem;
  if (!j.is_object())
    return std::string("expected a JSON object at the top, found ") +
           (j.is_null() ? "null" : j.type_name());
  out = std::move(j);
  return {};
}

// Renames a broken file to the first free "<path>.corrupt-<n>"; empty when that failed.
std::string KeepAside(const std::string& path, std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    std::string aside = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(aside, ec)) continue;
    if (std::rename(path.c_str(), aside.c_str()) == 0) return aside;
    error = std::strerror(errno);
    return {};
  }
  error = "no free name to keep it under";
  return {};
}

// Writes `text` to a file of its own beside `path`, flushes it to the disk and renames it over
// `path`, so a crash at any moment leaves either the old file or the new one. Whatever stands
// at a temporary name (a leftover, a planted folder or link) is left alone and never blocks a
// save. Empty on success, else why not.
std::string WriteAtomically(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  std::string why = ReplaceFile(path, text, true);
  return why.empty() ? why : path + ": " + why;
}

void CannotRead(const std::string& path, SaveStore::Impl& impl, const std::string& why) {
  impl.writable = false;
  Log::Error("SaveStore: cannot read " + path + " (" + why +
             "); starting empty and leaving the file untouched");
}

// Moves what stands at `path` out of the way of the saves to come; `what` says what it is.
void SetAside(const std::string& path, SaveStore::Impl& impl, const std::string& what) {
  std::string error;
  std::string aside = KeepAside(path, error);
  if (aside.empty()) {
    impl.writable = false;
    Log::Error("SaveStore: " + path + " " + what + " and could not be kept aside (" + error +
               "); starting empty, saves stay in memory");
    return;
  }
  Log::Error("SaveStore: " + path + " " + what + "; kept it as " + aside + " and starting empty");
}

void Open(const std::string& path, SaveStore::Impl& impl) {
  impl = SaveStore::Impl{};
  std::string text, why;
  switch (ReadUserFile(path, text, why)) {
    case FileRead::kMissing:
      return;  // nothing there to keep
    case FileRead::kFolder:
      return SetAside(path, impl, "is a folder, not a save file");
    case FileRead::kNotRegular:
    case FileRead::kFailed:
      return CannotRead(path, impl, why);
    case FileRead::kRead:
      break;
  }
  std::string problem = ParseStore(text, impl.data);
  if (!problem.empty()) SetAside(path, impl, "cannot be parsed (" + problem + ")");
}

void Flush(const std::string& path, SaveStore::Impl& impl) {
  if (!impl.writable) return;
  // Text that is not UTF-8 is written with replacement characters rather than refused: JSON
  // cannot hold it, and a save must not fail over one odd name.
  std::string text = impl.data.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string error = WriteAtomically(path, text);
  if (error.empty()) {
    impl.writeFailing = false;
    return;
  }
  if (!impl.writeFailing) Log::Error("SaveStore: " + error + "; " + path + " keeps its last save");
  impl.writeFailing = true;
}

const Json* Find(const SaveStore::Impl& impl, std::string_view key) {
  auto it = impl.data.find(key);
  return it == impl.data.end() ? nullptr : &*it;
}

void WarnWrongType(const std::string& path, std::string_view key, const Json& found,
                   const char* expected) {
  Log::Warning("SaveStore: key \"" + std::string(key) + "\" in " + path + " holds " +
               Describe(found) + ", expected " + expected + "; using the default");
}

StoreSlot& DefaultSlot() {
  static StoreSlot slot("save.json");
  return slot;
}

}  // namespace

SaveStore& SaveStore::Default() {
  return DefaultSlot().Get();
}

void SaveStore::SetDefaultPath(const std::string& path) {
  DefaultSlot().SetPath(path);
}

SaveStore::SaveStore(std::string path) : path_(std::move(path)), impl_(std::make_shared<Impl>()) {
  Open(path_, *impl_);
}

void SaveStore::Reload() {
  Open(path_, *impl_);
}

bool SaveStore::HasKey(std::string_view key) const {
  return impl_->data.contains(key);
}

void SaveStore::DeleteKey(std::string_view key) {
  if (impl_->data.erase(std::string(key)) > 0) Flush(path_, *impl_);
}

void SaveStore::DeleteAll() {
  impl_->data = Json::object();
  Flush(path_, *impl_);
}

void SaveStore::SaveInt(std::string_view key, long long value) {
  impl_->data[std::string(key)] = value;
  Flush(path_, *impl_);
}

void SaveStore::SaveFloat(std::string_view key, double value) {
  Json& slot = impl_->data[std::string(key)];
  if (std::isfinite(value)) {
    slot = value;
  } else {
    slot = Json{{kFloatTag, std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity"}};
  }
  Flush(path_, *impl_);
}

void SaveStore::SaveBool(std::string_view key, bool value) {
  impl_->data[std::string(key)] = value;
  Flush(path_, *impl_);
}

void SaveStore::SaveString(std::string_view key, std::string_view value) {
  impl_->data[std::string(key)] = std::string(value);
  Flush(path_, *impl_);
}

void SaveStore::SaveIntMap(std::string_view key, const std::map<std::string, int>& value) {
  Json map = Json::object();
  for (const auto& [name, v] : value) map[name] = v;
  impl_->data[std::string(key)] = std::move(map);
  Flush(path_, *impl_);
}

long long SaveStore::LoadInt(std::string_view key, long long fallback) const {
  const Json* j = Find(*impl_, key);
  if (!j) return fallback;
  bool tooLarge = j->is_number_unsigned() && j->get<unsigned long long>() > LLONG_MAX;
  if (j->is_number_integer() && !tooLarge) return j->get<long long>();
  WarnWrongType(path_, key, *j, "an integer");
  return fallback;
}

double SaveStore::LoadFloat(std::string_view key, double fallback) const {
  const Json* j = Find(*impl_, key);
  if (!j) return fallback;
  if (j->is_number_float()) return j->get<double>();
  if (IsTaggedFloat(*j)) {
    const std::string& name = (*j)[kFloatTag].get_ref<const std::string&>();
    if (name == "NaN") return std::nan("");
    if (name == "Infinity") return HUGE_VAL;
    if (name == "-Infinity") return -HUGE_VAL;
  }
  WarnWrongType(path_, key, *j, "a float");
  return fallback;
}

bool SaveStore::LoadBool(std::string_view key, bool fallback) const {
  const Json* j = Find(*impl_, key);
  if (!j) return fallback;
  if (j->is_boolean()) return j->get<bool>();
  WarnWrongType(path_, key, *j, "a bool");
  return fallback;
}

std::string SaveStore::LoadString(std::string_view key, std::string_view fallback) const {
  const Json* j = Find(*impl_, key);
  if (!j) return std::string(fallback);
  if (j->is_string()) return j->get<std::string>();
  WarnWrongType(path_, key, *j, "a text");
  return std::string(fallback);
}

std::map<std::string, int> SaveStore::LoadIntMap(std::string_view key,
                                                 const std::map<std::string, int>& fallback) const {
  const Json* j = Find(*impl_, key);
  if (!j) return fallback;
  if (!j->is_object() || IsTaggedFloat(*j)) {
    WarnWrongType(path_, key, *j, "a map of integers");
    return fallback;
  }
  std::map<std::string, int> out;
  std::string skipped;
  for (const auto& [name, v] : j->items()) {
    if (FitsInt(v)) {
      out[name] = v.get<int>();
    } else {
      skipped += (skipped.empty() ? "\"" : ", \"") + name + "\" (" + Describe(v) + ")";
    }
  }
  if (!skipped.empty())
    Log::Warning("SaveStore: key \"" + std::string(key) + "\" in " + path_ +
                 " has entries that are not 32-bit integers, skipped: " + skipped);
  return out;
}

}  // namespace ink
