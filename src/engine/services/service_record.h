#pragma once
// What every simulated service client shares: the record of each call it receives, kept for
// tests and appended as one JSON line to the event log in the game's data folder, and the
// switch that makes a named call fail (from tests or from the services' settings file).
//
// Calls come in on the main thread; the remote-services clients also record the end of their
// asynchronous work from their worker threads, so the record is guarded by its own mutex.

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ink::services {

/// One argument value as a service receives it; monostate is an absent value.
using ServiceValue = std::variant<std::monostate, bool, long long, double, std::string>;

struct ServiceArg {
  std::string name;
  ServiceValue value;
};

struct ServiceCall {
  std::string service;
  std::string op;
  std::vector<ServiceArg> args;
  /// The parameter map or list the call carried; none when it carried none (not the same as an
  /// empty one).
  std::optional<std::vector<ServiceArg>> params;
  /// Process-wide order of the calls of every client (set when recorded).
  long long seq = 0;
  /// The frame it was recorded in: the frame running on the main thread, and for what a worker
  /// records, the last frame that had ended (set when recorded).
  long long frame = 0;

  /// The argument `name`, or null when the call has none of that name.
  const ServiceValue* Arg(std::string_view name) const;
  /// The text argument `name`, or "" when absent or not a text.
  std::string Text(std::string_view name) const;
};

/// A failure of a simulated service call, raised where the real client would raise one.
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The text form of a value as the event log writes it (for messages and tests).
std::string ToText(const ServiceValue& value);

class CallRecorder {
 public:
  /// `calls`: every call name the client records on the main thread (the names FailOn takes).
  CallRecorder(std::string service, std::vector<std::string> calls)
      : service_(std::move(service)), callNames_(std::move(calls)) {}

  const std::string& Service() const { return service_; }
  /// The client's call names, in the order it lists them.
  const std::vector<std::string>& CallNames() const { return callNames_; }
  bool HasCall(std::string_view op) const;

  /// Main thread: records `call` and appends it to the event log. Throws ServiceError, before
  /// recording, when `call.op` is set to fail.
  void Record(ServiceCall call);
  /// Any thread: records the end of asynchronous work (never fails).
  void RecordFromWorker(ServiceCall call);

  std::vector<ServiceCall> Calls() const;
  std::vector<ServiceCall> Calls(std::string_view op) const;
  int Count(std::string_view op) const;
  void Clear();

  /// Makes every later call of `op` fail with a ServiceError; `op` is one of CallNames (a name
  /// the client never calls would fail nothing: a programmer error).
  void FailOn(std::string op);
  void ClearFailures();

  /// The event log file for every client. Empty (the default): World's data folder at the first
  /// main-thread call, + "/service_events.jsonl". Set "-" to write no file.
  static void SetLogPath(std::string path);
  static std::string LogPath();
  /// Main thread, between frames: the frame that has just ended, for what workers record next.
  static void SetWorkerFrame(long long frame);

 private:
  void Append(ServiceCall call);

  std::string service_;
  std::vector<std::string> callNames_;
  mutable std::mutex mutex_;
  std::vector<ServiceCall> calls_;
  std::set<std::string, std::less<>> failOn_;
};

}  // namespace ink::services
