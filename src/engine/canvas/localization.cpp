/*
 * Holds the loaded languages in one table for the whole process and looks texts up by key in the
 * current one. Loading parses and checks a language file, then adds its strings under the code it
 * declares. SetLanguage changes the current code and tells the subscribers whose text differs
 * between the two languages. A key without a text yields the key itself, so callers get something
 * to show.
 */
#include "engine/canvas/localization.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/data/data_loader.h"
#include "engine/data/json_parse.h"

namespace ink {
namespace {

struct Subscriber {
  int id;
  std::string key;
  std::function<void(const std::string&)> changed;
};

struct Table {
  std::map<std::string, std::map<std::string, std::string>> languages;  // code -> key -> text
  std::string current;
  std::vector<Subscriber> subscribers;
  std::set<std::string> warned;  // "code/key" already reported missing
  int nextId = 1;
};

// Built on first use, so it is ready even for a call made while other statics are being
// initialised.
Table& T() {
  static Table table;
  return table;
}

std::string Lookup(const std::string& code, const std::string& key, bool warn) {
  auto lang = T().languages.find(code);
  if (lang != T().languages.end()) {
    auto it = lang->second.find(key);
    if (it != lang->second.end()) return it->second;
  }
  // insert reports whether the pair is new, so each missing key is logged once per language,
  // however often it is shown.
  if (warn && T().warned.insert(code + "/" + key).second)
    Log::Warning("Localized string " + key + " is missing in language \"" + code + "\"");
  return key;
}

// Reads one language file; returns its code and its strings.
std::pair<std::string, std::map<std::string, std::string>> ReadLanguage(std::string_view text,
                                                                        const std::string& file) {
  nlohmann::json j = ParseJson(text, file);
  if (!j.is_object()) throw DataError(file + ": $: expected a JSON object");
  if (!j.contains("language") || !j["language"].is_string() ||
      j["language"].get<std::string>().empty())
    throw DataError(file + ": language: expected a language code text");
  if (!j.contains("strings") || !j["strings"].is_object())
    throw DataError(file + ": strings: expected an object of key to text");
  std::map<std::string, std::string> strings;
  for (auto it = j["strings"].begin(); it != j["strings"].end(); ++it) {
    if (!it.value().is_string())
      throw DataError(file + ": strings." + it.key() + ": expected a text");
    strings[it.key()] = it.value().get<std::string>();
  }
  return {j["language"].get<std::string>(), std::move(strings)};
}

void AddLanguage(std::string code, std::map<std::string, std::string> strings) {
  // The first language added becomes the current one. This has to come before the next line, which
  // moves `code` away.
  if (T().current.empty()) T().current = code;
  // Adding a code again replaces all its strings; the two sets are not merged.
  T().languages[std::move(code)] = std::move(strings);
}

}  // namespace

void Localization::LoadText(std::string_view text, const std::string& file) {
  auto [code, strings] = ReadLanguage(text, file);
  AddLanguage(std::move(code), std::move(strings));
}

void Localization::LoadFolder(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    // Without languages every text shows its key (warned per key when shown).
    return;
  }
  for (auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // A folder that cannot be opened leaves the loop above without entries and sets `ec`, which is
  // reported here.
  if (ec) throw DataError(folder + ": expected a folder of language files");
  // Directory order is unspecified. Sorting makes the default language predictable: with de.json
  // and en.json and no language loaded before, the one in de.json becomes current.
  std::sort(files.begin(), files.end());
  // Covers this call only: a code loaded earlier is replaced, while two files of one folder
  // declaring the same code are an error.
  std::map<std::string, std::string> declaredBy;  // language code -> the file that declares it
  for (auto& p : files) {
    auto [code, strings] = ReadLanguage(DataLoader::ReadFile(p.string()), p.string());
    auto [first, added] = declaredBy.emplace(code, p.string());
    if (!added)
      throw DataError(p.string() + ": $.language: \"" + code + "\" is declared by " +
                      first->second + " too");
    AddLanguage(std::move(code), std::move(strings));
  }
}

void Localization::Reset() {
  // Subscriptions and the record of warnings go too, and ids start again at 1.
  T() = Table{};
}

std::vector<std::string> Localization::Languages() {
  std::vector<std::string> codes;
  // The map is ordered by code, which gives LanguageSwitch::Next its fixed cycle.
  for (auto& [code, strings] : T().languages) codes.push_back(code);
  return codes;
}

const std::string& Localization::CurrentLanguage() {
  return T().current;
}

bool Localization::SetLanguage(const std::string& code) {
  if (!T().languages.count(code)) {
    Log::Warning("Unknown language \"" + code + "\"; keeping \"" + T().current + "\"");
    return false;
  }
  // Choosing the current language again counts as success but tells nobody.
  if (code == T().current) return true;
  std::string old = T().current;
  // Set before anyone is told, so a subscriber that calls Get already receives the new language.
  T().current = code;
  // Copied: a subscriber may subscribe or unsubscribe while it is told.
  std::vector<Subscriber> subs = T().subscribers;
  for (const Subscriber& s : subs) {
    // No warning for the language being left; only a gap in the new one matters now. A key missing
    // from both gives the key twice, so its subscriber is not called.
    std::string before = Lookup(old, s.key, false);
    std::string now = Lookup(code, s.key, true);
    if (before != now) s.changed(now);
  }
  return true;
}

std::string Localization::Get(const std::string& key) {
  return Lookup(T().current, key, true);
}

int Localization::Subscribe(const std::string& key,
                            std::function<void(const std::string&)> changed) {
  // Ids start at 1, which leaves 0 free to mean no subscription. The callback is not run here, so
  // the first text has to come from Get.
  int id = T().nextId++;
  T().subscribers.push_back({id, key, std::move(changed)});
  return id;
}

void Localization::Unsubscribe(int id) {
  // An id that is not in the list removes nothing.
  auto& subs = T().subscribers;
  subs.erase(std::remove_if(subs.begin(), subs.end(), [id](auto& s) { return s.id == id; }),
             subs.end());
}

int Localization::SubscriberCount() {
  return static_cast<int>(T().subscribers.size());
}

void FieldLocalized(Fields& f, std::string_view name, LocalizedString& value) {
  // Only the key is stored, never the text, so the data does not depend on the current language.
  f.Record(name, [&value](Fields& r) { r.Field("key", value.key); });
}

}  // namespace ink
