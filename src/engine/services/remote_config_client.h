#pragma once
// Simulated Firebase remote configuration. Set-defaults and fetch-and-activate finish on worker
// threads, as the real client's do. A fetch reads its remote values from a local JSON file (an
// object from key to value), so the values can be changed without a rebuild; a missing or bad
// file makes the fetch fail as a network failure would. Reads are made on the main thread.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "engine/services/service_record.h"
#include "engine/services/worker_threads.h"

namespace ink::services {

/// A default value: a boolean, a 64-bit integer, a text or a 64-bit float.
using RemoteDefault = std::variant<bool, long long, std::string, double>;

struct RemoteConfigSettings {
  /// The file that a fetch reads; empty: no remote values (the fetch succeeds, activates nothing).
  std::string fetchFile;
  bool setDefaultsFails = false;
  /// The fetch fails as without a network.
  bool fetchFails = false;
  int delayMs = 0;
};

enum class ValueSource { Static, Default, Remote };

/// A key's active value as text with its source; the typed reads throw ServiceError when the text
/// is not of that type.
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  RemoteConfigValue(std::string text, ValueSource source)
      : text_(std::move(text)), source_(source) {}
  ValueSource Source() const { return source_; }
  std::string StringValue() const { return text_; }
  bool BooleanValue() const;
  long long LongValue() const;
  double DoubleValue() const;

 private:
  std::string text_;
  ValueSource source_ = ValueSource::Static;
};

class RemoteConfigClient {
 public:
  CallRecorder& Recorder() { return recorder_; }
  RemoteConfigSettings settings;

  /// Main thread: starts; `done(ok)` runs on a worker thread once the defaults are in place. A
  /// failure on the worker is logged in one line and ends the call with ok false.
  void SetDefaultsAsync(std::map<std::string, RemoteDefault> defaults,
                        std::function<void(bool ok)> done);
  /// Main thread: starts; `done(ok, activated)` runs on a worker thread. A fetch file that cannot
  /// be read (a folder, say) is logged in one line and fails the fetch.
  void FetchAndActivateAsync(std::function<void(bool ok, bool activated)> done);
  /// The active value: the activated remote value, else the default, else an empty static one.
  RemoteConfigValue GetValue(const std::string& key) const;
  void Join() { workers_.Join(); }
  /// Ends the waiting requests without their work and joins the workers; later requests never
  /// end. Not from a worker.
  void Stop() { workers_.Stop(); }
  /// Counts the delays of later requests on `clock` (headless runs).
  void UseClock(std::shared_ptr<SimulatedClock> clock) { workers_.UseClock(std::move(clock)); }

 private:
  bool Fetch(const RemoteConfigSettings& s, std::map<std::string, std::string>& out) const;

  CallRecorder recorder_{"RemoteConfig", {"SetDefaultsAsync", "FetchAndActivateAsync"}};
  mutable std::mutex mutex_;  // the values are written by workers and read on the main thread
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  WorkerThreads workers_;  // last: joined before the rest goes
};

}  // namespace ink::services
