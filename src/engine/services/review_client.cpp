#include "engine/services/review_client.h"

#include <algorithm>

#include "engine/core/world.h"

namespace ink::services {

namespace {
long long FrameNow() {
  return World::HasCurrent() ? World::Current().GetTime().frameCount : 0;
}
}  // namespace

bool ReviewOperation::IsDone() const {
  return FrameNow() >= doneFrame_;
}

std::shared_ptr<ReviewInfo> ReviewRequestOperation::GetResult() const {
  return IsDone() && Error() == kReviewNoError ? info_ : nullptr;
}

std::shared_ptr<ReviewRequestOperation> ReviewManager::RequestReviewFlow() {
  ReviewService& s = ReviewService::Get();
  int error = s.settings.requestError;
  s.Record("request", error);
  auto info =
      error == kReviewNoError ? std::make_shared<ReviewInfo>(ReviewInfo{s.nextSerial_++}) : nullptr;
  return std::make_shared<ReviewRequestOperation>(
      FrameNow() + std::max(0, s.settings.requestFrames), error, std::move(info));
}

std::shared_ptr<ReviewOperation> ReviewManager::LaunchReviewFlow(
    const std::shared_ptr<ReviewInfo>& info) {
  ReviewService& s = ReviewService::Get();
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
  calls_.clear();
  nextSerial_ = 1;
}

std::shared_ptr<ReviewManager> ReviewService::CreateManager() {
  Record("create", kReviewNoError);
  return std::make_shared<ReviewManager>();
}

int ReviewService::Count(const std::string& op) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const ReviewCall& c) { return c.op == op; }));
}

void ReviewService::Record(std::string op, int error) {
  calls_.push_back({std::move(op), error, FrameNow()});
}

}  // namespace ink::services
