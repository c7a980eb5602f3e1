#pragma once
// Simulated Firebase app core and crash reporter. The dependency check finishes on a worker
// thread, as the real client's does, after the configured delay, with the configured status
// (or with none when it is set to fail outright). Requests are made on the main thread.

#include <functional>
#include <optional>
#include <string>

#include "engine/services/service_record.h"
#include "engine/services/worker_threads.h"

namespace ink::services {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);
/// The status of that name; none for an unknown name.
std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name);

/// The default app handle.
struct FirebaseApp {
  std::string name = "[DEFAULT]";
};

struct FirebaseAppSettings {
  DependencyStatus status = DependencyStatus::Available;
  /// The check itself fails: it finishes without a status.
  bool checkFails = false;
  int delayMs = 0;
};

class FirebaseAppClient {
 public:
  CallRecorder& Recorder() { return recorder_; }
  FirebaseAppSettings settings;

  /// Main thread: starts the check; `done` runs on a worker thread with the status, or with none
  /// when the check failed (also when it fails on the worker: logged in one line).
  void CheckAndFixDependenciesAsync(std::function<void(std::optional<DependencyStatus>)> done);
  /// The default app (main thread).
  FirebaseApp* DefaultInstance();
  /// Waits for every running check.
  void Join() { workers_.Join(); }
  /// Ends the waiting checks without their work and joins the workers. Not from a worker.
  void Stop() { workers_.Stop(); }
  /// Counts the delays of later checks on `clock` (headless runs).
  void UseClock(std::shared_ptr<SimulatedClock> clock) { workers_.UseClock(std::move(clock)); }

 private:
  CallRecorder recorder_{"FirebaseApp", {"CheckAndFixDependenciesAsync", "DefaultInstance"}};
  FirebaseApp app_;
  WorkerThreads workers_;  // last: joined before the rest goes
};

class CrashlyticsClient {
 public:
  CallRecorder& Recorder() { return recorder_; }
  void SetReportUncaughtExceptionsAsFatal(bool fatal);
  bool ReportUncaughtExceptionsAsFatal() const { return fatal_; }

 private:
  CallRecorder recorder_{"Crashlytics", {"ReportUncaughtExceptionsAsFatal"}};
  bool fatal_ = false;
};

}  // namespace ink::services
