/*
 * Simulates the review flow by giving each operation a completion frame and an error code when it
 * is made. Nothing runs in between: IsDone merely compares the current frame with the stored one.
 * The managers hold no state and share the one ReviewService for settings, serials and the record.
 */
#include "engine/services/review_client.h"

#include <algorithm>

#include "engine/core/world.h"

namespace ink::services {

namespace {
long long FrameNow() {
  // Without a World the frame stays 0, so an operation made with a positive delay is not done.
  return World::HasCurrent() ? World::Current().GetTime().frameCount : 0;
}
}  // namespace

bool ReviewOperation::IsDone() const {
  // A request made at frame 10 with a delay of 3 is done from frame 13 on.
  return FrameNow() >= doneFrame_;
}

std::shared_ptr<ReviewInfo> ReviewRequestOperation::GetResult() const {
  return IsDone() && Error() == kReviewNoError ? info_ : nullptr;
}

std::shared_ptr<ReviewRequestOperation> ReviewManager::RequestReviewFlow() {
  ReviewService& s = ReviewService::Get();
  int error = s.settings.requestError;
  s.Record("request", error);
  // Only a successful request takes a serial, so failures leave no gaps.
  auto info =
      error == kReviewNoError ? std::make_shared<ReviewInfo>(ReviewInfo{s.nextSerial_++}) : nullptr;
  return std::make_shared<ReviewRequestOperation>(
      FrameNow() + std::max(0, s.settings.requestFrames), error, std::move(info));
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(
    const std::shared_ptr<ReviewInfo>& info) {
  ReviewService& s = ReviewService::Get();
  // Missing information overrides the configured launch error.
  int error = info ? s.settings.launchError : kReviewLaunchFailed;
  s.Record("launch", error);
  return std::make_shared<ReviewOperation>(FrameNow() + std::max(0, s.settings.launchFrames),
                                           error);
}

ReviewService& ReviewService::Get() {
  static ReviewService service;
  return service;
}

void ReviewService::Reset() {
  settings = {};
  recorder_.Clear();
  recorder_.ClearFailures();
  nextSerial_ = 1;
}

std::shared_ptr<ReviewManager> ReviewService::CreateManager() {
  Record("create", kReviewNoError);
  return std::make_shared<ReviewManager>();
}

void ReviewService::Record(std::string op, int error) {
  ServiceCall call;
  call.op = std::move(op);
  call.args = {{"error", static_cast<long long>(error)}, {"frame", FrameNow()}};
  recorder_.Record(std::move(call));
}

}  // namespace ink::services
