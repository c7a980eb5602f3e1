#pragma once
// Simulated GameAnalytics client: initialise, design, progression and error events, and the
// event-submission switch. It sends nothing anywhere; every call is recorded (see CallRecorder)
// so tests and the event log show what the game reported. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/services/service_record.h"

namespace ink::services {

/// The client's own component, which its host object carries for the run.
class GameAnalyticsComponent : public Component {
  INK_OBJECT(GameAnalyticsComponent, Component)
};

class GameAnalyticsClient {
 public:
  CallRecorder& Recorder() { return recorder_; }

  void Initialize();
  /// A design event with its name only.
  void NewDesignEvent(const std::string& eventName);
  /// A design event with a value and custom fields (null: none); `mergeFields` is recorded.
  void NewDesignEvent(const std::string& eventName, float eventValue,
                      const std::vector<ServiceArg>* customFields, bool mergeFields);
  /// Progression status numbers: 0 undefined, 1 start, 2 complete, 3 fail (passed unchecked).
  void NewProgressionEvent(int status, const std::string& progression01,
                           const std::string& progression02,
                           const std::vector<ServiceArg>* customFields, bool mergeFields);
  /// Severity numbers: 0 undefined to 5 critical (passed unchecked).
  void NewErrorEvent(int severity, const std::string& message);
  void SetEnabledEventSubmission(bool enabled);
  bool EventSubmissionEnabled() const { return submission_; }

 private:
  CallRecorder recorder_{"GameAnalytics",
                         {"Initialize", "NewDesignEvent", "NewProgressionEvent", "NewErrorEvent",
                          "SetEnabledEventSubmission"}};
  bool submission_ = true;
};

}  // namespace ink::services
