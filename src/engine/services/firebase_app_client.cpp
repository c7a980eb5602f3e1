/*
 * The dependency check is recorded on the calling thread, then waits and finishes on a worker,
 * where its result is recorded before the caller's continuation runs. Success and failure both
 * pass through one shared closure that lets the continuation start only once. The default app and
 * the crash reporter's switch are answered directly.
 */
#include "engine/services/firebase_app_client.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"

namespace ink::services {
namespace {
// Indexed by the value of DependencyStatus and searched for the reverse lookup, so the order must
// follow the enum.
constexpr const char* kStatusNames[] = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther",
};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  return kStatusNames[static_cast<int>(status)];
}

std::optional<DependencyStatus> DependencyStatusFromName(const std::string& name) {
  for (int i = 0; i < static_cast<int>(std::size(kStatusNames)); ++i)
    if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
  return std::nullopt;
}

void FirebaseAppClient::CheckAndFixDependenciesAsync(
    std::function<void(std::optional<DependencyStatus>)> done) {
  recorder_.Record({"", "CheckAndFixDependenciesAsync", {}, std::nullopt});
  FirebaseAppSettings s = settings;  // the worker reads its own copy
  CallRecorder* recorder = &recorder_;
  auto ended = std::make_shared<bool>(false);  // one worker: no lock needed
  auto end = [recorder, done, ended](std::optional<DependencyStatus> status) {
    // The flag is set before the continuation runs. If that throws, the failure handler calls this
    // again and returns here instead of calling it twice.
    if (std::exchange(*ended, true)) return;  // the continuation itself failed: ended already
    recorder->RecordFromWorker(
        {"",
         "CheckAndFixDependenciesAsync.done",
         {{"status",
           status ? ServiceValue(std::string(DependencyStatusName(*status))) : ServiceValue()}},
         std::nullopt});
    if (done) done(status);
  };
  workers_.Run(
      s.delayMs,
      [s, end] {
        std::optional<DependencyStatus> status;
        // A failing check leaves the status empty, which is recorded as an empty value.
        if (!s.checkFails) status = s.status;
        end(status);
      },
      [end, ended](const std::string& what) {
        // The flag tells which part failed: already set means the continuation, still clear means
        // the check itself.
        Log::Error(std::string(*ended ? "Firebase app: the check's continuation failed ("
                                      : "Firebase app: the dependency check failed (") +
                   what + ")");
        end(std::nullopt);
      });
}

FirebaseApp* FirebaseAppClient::DefaultInstance() {
  recorder_.Record({"", "DefaultInstance", {}, std::nullopt});
  // Points into the client, so it is valid only as long as the client lives.
  return &app_;
}

void CrashlyticsClient::SetReportUncaughtExceptionsAsFatal(bool fatal) {
  recorder_.Record({"", "ReportUncaughtExceptionsAsFatal", {{"fatal", fatal}}, std::nullopt});
  fatal_ = fatal;
}

}  // namespace ink::services
