#include "engine/services/review_client.h"

#include "engine/services/ad_objects.h"

namespace ink::services {

void ReviewClient::RequestReviewFlow(std::function<void(ReviewInfo, ReviewErrorCode)> done) {
  recorder_.Record({"", "RequestReviewFlow", {}, std::nullopt});
  ReviewErrorCode error = settings.requestError;
  RunAfterFrames(settings.frames, [error, done = std::move(done)] {
    if (done) done(ReviewInfo{error == ReviewErrorCode::NoError}, error);
  });
}

void ReviewClient::LaunchReviewFlow(const ReviewInfo& info,
                                    std::function<void(ReviewErrorCode)> done) {
  recorder_.Record({"", "LaunchReviewFlow", {{"valid", info.valid}}, std::nullopt});
  ReviewErrorCode error = info.valid ? settings.launchError : ReviewErrorCode::LaunchFailed;
  RunAfterFrames(settings.frames, [error, done = std::move(done)] {
    if (done) done(error);
  });
}

}  // namespace ink::services
