#pragma once
// Simulated in-app review service: request the review information, then launch the review
// flow with it. Each answers on the main thread on a later frame with an error code (0 none,
// 1 request failed, 2 launch failed, 3 store application not found), as its settings say. Every
// call is recorded (see CallRecorder). Main thread only.

#include <functional>

#include "engine/services/service_record.h"

namespace ink::services {

enum class ReviewErrorCode { NoError = 0, RequestFailed = 1, LaunchFailed = 2, StoreNotFound = 3 };

/// The information a launch needs; only a successful request yields a valid one.
struct ReviewInfo {
  bool valid = false;
};

struct ReviewSettings {
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  int frames = 1;
};

class ReviewClient {
 public:
  CallRecorder& Recorder() { return recorder_; }
  ReviewSettings settings;

  void RequestReviewFlow(std::function<void(ReviewInfo, ReviewErrorCode)> done);
  /// A launch without valid information fails as a launch failure.
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done);

 private:
  CallRecorder recorder_{"Review"};
};

}  // namespace ink::services
