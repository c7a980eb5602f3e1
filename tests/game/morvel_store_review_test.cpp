// The store-review prompt against the simulated review service: pre-fetch, launch, the forced
// request, and the store page as the fallback of every failure.

#include "game/morvel_store_review.h"

#include <gtest/gtest.h>

#include "game/support/game_fixture.h"

namespace ink {
namespace {

using services::ReviewService;

class MorvelStoreReviewTest : public test::GameTest {
 protected:
  ReviewService& Service() { return ReviewService::Get(); }
  MorvelStoreReview* Place() {
    return world->CreateObject("Review")->AddComponent<MorvelStoreReview>();
  }
  std::vector<std::string> Pages() { return WebLink::Opened(); }
  const std::string kPage = "https://play.google.com/store/apps/details?id=com.inkguard.game";
};

TEST_F(MorvelStoreReviewTest, PrefetchedInformationServesTheFirstLaunchWithoutANewRequest) {
  MorvelStoreReview* r = Place();
  Frames(5);
  ASSERT_TRUE(r->HasReviewInfo());
  EXPECT_EQ(Service().Count("request"), 1);
  r->Review();
  Frames(5);
  EXPECT_EQ(Service().Count("request"), 1);
  EXPECT_EQ(Service().Count("launch"), 1);
  EXPECT_EQ(Service().Count("create"), 1);
  EXPECT_FALSE(r->HasReviewInfo());
  EXPECT_TRUE(Pages().empty());

  // The information was used up: a second prompt requests again (forced), then launches.
  r->Review();
  Frames(10);
  EXPECT_EQ(Service().Count("request"), 2);
  EXPECT_EQ(Service().Count("launch"), 2);
  EXPECT_TRUE(Pages().empty());
}

TEST_F(MorvelStoreReviewTest, APromptDuringThePrefetchStopsItAndItsLateResultIsNeverStored) {
  Service().settings.requestFrames = 2;
  MorvelStoreReview* r = Place();
  Frames(1);  // pre-fetch started, still waiting
  Service().settings.requestFrames = 10;
  Service().settings.requestError = services::kReviewRequestFailed;
  r->Review();  // forced request, which will fail
  Frames(4);    // the pre-fetch's request has completed successfully by now
  EXPECT_FALSE(r->HasReviewInfo());
  Frames(10);
  EXPECT_FALSE(r->HasReviewInfo());
  EXPECT_EQ(Pages(), std::vector<std::string>{kPage});
  EXPECT_EQ(Service().Count("launch"), 0);
}

TEST_F(MorvelStoreReviewTest, AFailedPrefetchShowsNothingAndTheNextPromptRequestsAgain) {
  Service().settings.requestError = services::kReviewRequestFailed;
  MorvelStoreReview* r = Place();
  Frames(5);
  EXPECT_FALSE(r->HasReviewInfo());
  EXPECT_TRUE(Pages().empty());
  Service().settings.requestError = 0;
  r->Review();
  Frames(10);
  EXPECT_EQ(Service().Count("request"), 2);
  EXPECT_EQ(Service().Count("launch"), 1);
  EXPECT_TRUE(Pages().empty());
}

struct FailureCase {
  const char* name;
  int requestError;
  int launchError;
  int launches;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class ReviewFailureTest : public MorvelStoreReviewTest,
                          public ::testing::WithParamInterface<FailureCase> {};

// Every non-zero code ends in exactly one store page; a failed forced request never launches.
TEST_P(ReviewFailureTest, EveryErrorOpensTheStorePageOnce) {
  const FailureCase& c = GetParam();
  Service().settings.requestError = c.requestError;
  Service().settings.launchError = c.launchError;
  MorvelStoreReview* r = Place();
  r->Review();  // before the start hook: a forced request of its own
  Frames(12);
  EXPECT_EQ(Pages(), std::vector<std::string>{kPage});
  EXPECT_EQ(Service().Count("launch"), c.launches);
}

INSTANTIATE_TEST_SUITE_P(Codes, ReviewFailureTest,
                         ::testing::Values(FailureCase{"RequestFailed", 1, 0, 0},
                                           FailureCase{"LaunchFailed", 0, 2, 1},
                                           FailureCase{"StoreNotFoundAtRequest", 3, 0, 0},
                                           FailureCase{"StoreNotFoundAtLaunch", 0, 3, 1},
                                           FailureCase{"RequestCode2", 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MorvelStoreReviewTest, TheStorePageCarriesTheApplicationIdentifierUnchanged) {
  world->applicationIdentifier = "org.example.ink_guard";
  EXPECT_EQ(MorvelStoreReview::StorePageAddress(world->applicationIdentifier),
            "https://play.google.com/store/apps/details?id=org.example.ink_guard");
}

}  // namespace
}  // namespace ink
