// The simulated review service answers on a later frame with its configured error codes.

#include "engine/services/review_client.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ink::services {
namespace {

// Requests and launches the simulated review flow, running a frame after each call because the
// answers come on a later one; the ReviewInfo from the request is what the launch is given.
class ReviewClientTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CallRecorder::SetLogPath("-");
  }
  ReviewClient client;
};

TEST_F(ReviewClientTest, ARequestThenALaunchSucceedOnLaterFrames) {
  ReviewInfo info;
  // Both start at an error, so NoError can only have come from the callbacks.
  ReviewErrorCode requested = ReviewErrorCode::StoreNotFound,
                  launched = ReviewErrorCode::StoreNotFound;
  client.RequestReviewFlow([&](ReviewInfo i, ReviewErrorCode e) {
    info = i;
    requested = e;
  });
  EXPECT_EQ(requested, ReviewErrorCode::StoreNotFound) << "not during the call";
  Frames(1);
  EXPECT_EQ(requested, ReviewErrorCode::NoError);
  client.LaunchReviewFlow(info, [&](ReviewErrorCode e) { launched = e; });
  Frames(1);
  EXPECT_EQ(launched, ReviewErrorCode::NoError);
}

TEST_F(ReviewClientTest, AFailedRequestGivesNoInformationAndItsLaunchFails) {
  client.settings.requestError = ReviewErrorCode::RequestFailed;
  // Starts valid, so the check below proves that the failed request overwrote it.
  ReviewInfo info{true};
  ReviewErrorCode launched = ReviewErrorCode::NoError;
  client.RequestReviewFlow([&](ReviewInfo i, ReviewErrorCode) { info = i; });
  Frames(1);
  EXPECT_FALSE(info.valid);
  client.LaunchReviewFlow(info, [&](ReviewErrorCode e) { launched = e; });
  Frames(1);
  EXPECT_EQ(launched, ReviewErrorCode::LaunchFailed);
  // The launch is recorded as a call even though it ends with an error code.
  EXPECT_EQ(client.Recorder().Count("LaunchReviewFlow"), 1);
}

}  // namespace
}  // namespace ink::services
