#pragma once
// Simulated in-app review service: a client that requests review information and launches the
// review flow. Both operations complete a few frames after they are made (the frame loop polls
// them), each with an error code: 0 none, 1 request failed, 2 launch failed, 3 store
// application not found. Tests and the app set the delays and the codes; every call is recorded
// and written to the services' event log, as the other simulated clients do. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/services/service_record.h"

namespace ink::services {

enum ReviewErrorCode : int {
  kReviewNoError = 0,
  kReviewRequestFailed = 1,
  kReviewLaunchFailed = 2,
  kReviewStoreNotFound = 3,
};

/// One piece of review information; one serves one launch.
struct ReviewInfo {
  int serial = 0;
};

/// An operation that completes on a later frame; poll IsDone once per frame.
class ReviewOperation {
 public:
  ReviewOperation(long long doneFrame, int error) : doneFrame_(doneFrame), error_(error) {}
  virtual ~ReviewOperation() = default;
  /// True from the frame at which the operation completes.
  bool IsDone() const;
  /// The error code; meaningful once done.
  int Error() const { return error_; }

 private:
  long long doneFrame_;
  int error_;
};

class ReviewRequestOperation : public ReviewOperation {
 public:
  ReviewRequestOperation(long long doneFrame, int error, std::shared_ptr<ReviewInfo> info)
      : ReviewOperation(doneFrame, error), info_(std::move(info)) {}
  /// The review information once done without error; null otherwise.
  std::shared_ptr<ReviewInfo> GetResult() const;

 private:
  std::shared_ptr<ReviewInfo> info_;
};

/// What the simulated service does. The error codes apply to every later operation.
struct ReviewSettings {
  int requestFrames = 3;  // frames until a request completes
  int launchFrames = 3;   // frames until a launch completes
  int requestError = kReviewNoError;
  int launchError = kReviewNoError;
};

/// The client object that the game creates once and keeps.
class ReviewManager {
 public:
  std::shared_ptr<ReviewRequestOperation> RequestReviewFlow();
  /// A launch with no information completes with kReviewLaunchFailed.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);
};

/// The process-wide simulated service.
class ReviewService {
 public:
  static ReviewService& Get();
  /// Back to the default settings with an empty record (tests).
  void Reset();
  std::shared_ptr<ReviewManager> CreateManager();

  ReviewSettings settings;
  /// Every call: "create", "request" and "launch" (with "error", the code it completes with,
  /// and "frame").
  CallRecorder& Recorder() { return recorder_; }
  int Count(const std::string& op) const { return recorder_.Count(op); }

 private:
  friend class ReviewManager;
  void Record(std::string op, int error);
  CallRecorder recorder_{"Review", {"create", "request", "launch"}};
  int nextSerial_ = 1;
};

}  // namespace ink::services
