/*
 * Keeps remote configuration values as text in two maps, defaults and fetched values, and parses
 * the text only when a typed read asks for it. A request is recorded on the calling thread, copies
 * the settings and goes to the worker threads with one function for the work and one for a
 * failure. Both finish through a shared `end`, which calls `done` at most once. Workers replace
 * the maps under `mutex_`; GetValue takes the same lock and looks at the fetched values before the
 * defaults.
 */
#include "engine/services/remote_config_client.h"

#include <charconv>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/user_files.h"
#include "engine/data/json_parse.h"

namespace ink::services {
namespace {

std::string DefaultText(const RemoteDefault& v) {
  if (auto b = std::get_if<bool>(&v)) return *b ? "true" : "false";
  if (auto i = std::get_if<long long>(&v)) return std::to_string(*i);
  if (auto d = std::get_if<double>(&v)) return nlohmann::json(*d).dump();
  return std::get<std::string>(v);
}

ServiceValue DefaultValue(const RemoteDefault& v) {
  return std::visit([](const auto& x) { return ServiceValue(x); }, v);
}

// Dumping a text would put quotes around it, so a text is taken as it is; 12 and true become "12"
// and "true".
std::string JsonText(const nlohmann::json& v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

}  // namespace

// Case matters: "True" throws. Empty text, which is what an unknown key gives, reads as false.
bool RemoteConfigValue::BooleanValue() const {
  if (text_ == "true" || text_ == "1") return true;
  if (text_ == "false" || text_ == "0" || text_.empty()) return false;
  throw ServiceError("remote value \"" + text_ + "\" is not a boolean");
}

// The whole text must be one integer: "12" gives 12, while "12.0", "12 " and a number beyond 64
// bits throw.
long long RemoteConfigValue::LongValue() const {
  if (text_.empty()) return 0;
  long long v = 0;
  auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  if (ec != std::errc() || end != text_.data() + text_.size())
    throw ServiceError("remote value \"" + text_ + "\" is not a 64-bit integer");
  return v;
}

double RemoteConfigValue::DoubleValue() const {
  if (text_.empty()) return 0;
  double v = 0;
  auto [end, ec] = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  if (ec != std::errc() || end != text_.data() + text_.size())
    throw ServiceError("remote value \"" + text_ + "\" is not a number");
  return v;
}

void RemoteConfigClient::SetDefaultsAsync(std::map<std::string, RemoteDefault> defaults,
                                          std::function<void(bool)> done) {
  std::vector<ServiceArg> params;
  for (const auto& [k, v] : defaults) params.push_back({k, DefaultValue(v)});
  recorder_.Record({"", "SetDefaultsAsync", {}, params});
  // The worker gets this copy, so changing `settings` after the call does not affect a request
  // under way.
  RemoteConfigSettings s = settings;
  auto ended = std::make_shared<bool>(false);  // one worker: no lock needed
  auto end = [this, done, ended](bool ok) {
    // The flag is set before `done` runs, so when `done` throws, the failure function's end(false)
    // stops here instead of calling it again.
    if (std::exchange(*ended, true)) return;  // the continuation itself failed: ended already
    recorder_.RecordFromWorker({"", "SetDefaultsAsync.done", {{"ok", ok}}, std::nullopt});
    if (done) done(ok);
  };
  workers_.Run(
      s.delayMs,
      [this, s, end, defaults = std::move(defaults)] {
        bool ok = !s.setDefaultsFails;
        if (ok) {
          // Released before `end`, since `done` may call GetValue, which takes the same
          // non-recursive mutex.
          std::lock_guard lock(mutex_);
          defaults_.clear();
          for (const auto& [k, v] : defaults) defaults_[k] = DefaultText(v);
        }
        end(ok);
      },
      [end, ended](const std::string& what) {
        Log::Error(std::string(*ended ? "Remote config: the defaults' continuation failed ("
                                      : "Remote config: setting the defaults failed (") +
                   what + ")");
        end(false);
      });
}

void RemoteConfigClient::FetchAndActivateAsync(std::function<void(bool, bool)> done) {
  recorder_.Record({"", "FetchAndActivateAsync", {}, std::nullopt});
  RemoteConfigSettings s = settings;
  auto ended = std::make_shared<bool>(false);
  auto end = [this, done, ended](bool ok, bool activated) {
    if (std::exchange(*ended, true)) return;
    recorder_.RecordFromWorker(
        {"", "FetchAndActivateAsync.done", {{"ok", ok}, {"activated", activated}}, std::nullopt});
    if (done) done(ok, activated);
  };
  workers_.Run(
      s.delayMs,
      [this, s, end] {
        // Filled without the lock, so reading the file does not hold up GetValue.
        std::map<std::string, std::string> fetched;
        bool ok = !s.fetchFails && Fetch(s, fetched);
        // An empty object gives ok true and activated false, yet still replaces `active_`: keys
        // fetched earlier fall back to their defaults. A failed fetch leaves `active_` as it was.
        bool activated = ok && !fetched.empty();
        if (ok) {
          std::lock_guard lock(mutex_);
          active_ = std::move(fetched);
        }
        end(ok, activated);
      },
      [s, end, ended](const std::string& what) {
        if (*ended)
          Log::Error("Remote config: the fetch's continuation failed (" + what + ")");
        else
          Log::Error("Remote config: " + s.fetchFile + ": cannot be read (" + what +
                     "); the fetch fails");
        end(false, false);
      });
}

// Touches no member, so it needs no lock. A missing or malformed file returns false with a
// warning; a path of the wrong kind throws instead.
bool RemoteConfigClient::Fetch(const RemoteConfigSettings& s,
                               std::map<std::string, std::string>& out) const {
  if (s.fetchFile.empty()) return true;
  std::string text, why;
  FileRead read = ReadUserFile(s.fetchFile, text, why);
  if (read == FileRead::kMissing || read == FileRead::kFailed) {
    Log::Warning("Remote config: cannot read " + s.fetchFile + "; the fetch fails");
    return false;
  }
  // A folder, a FIFO or a device: the fetch's failure path logs it as one error.
  if (read != FileRead::kRead) throw std::runtime_error(why);
  nlohmann::json j;
  if (!TryParseJson(text, j).empty() || !j.is_object()) {
    Log::Warning("Remote config: " + s.fetchFile +
                 ": at $: expected an object from key to value; the fetch fails");
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it->is_object() || it->is_array() || it->is_null()) {
      Log::Warning("Remote config: " + s.fetchFile + ": at $." + it.key() +
                   ": expected a number, a text or a boolean; the key is skipped");
      continue;
    }
    out[it.key()] = JsonText(*it);
  }
  return true;
}

// Returns a copy of the text, which stays valid when a worker replaces the maps later.
RemoteConfigValue RemoteConfigClient::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end())
    return {it->second, ValueSource::Default};
  return {};
}

}  // namespace ink::services
