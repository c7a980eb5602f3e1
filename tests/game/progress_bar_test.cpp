// The ink bar through the real level flow: the width and stars after a number of accepted
// points, the exact thresholds, refills, and the star variable written only on change.

#include "game/progress_bar.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/support/level_fixture.h"
#include "game/support/recording_sdk.h"

namespace ink {
namespace {

class ProgressBarTest : public test::LevelTest {
 protected:
  // An empty list makes LevelAssets create just the variables, so the one level can be written
  // here with its own DecrementStarsFactor. `factor` is pasted in as JSON text and must be a valid
  // number. The level's name goes into levelNames because Scene registers what is listed there.
  void Play(const std::string& factor = "0.005") {
    test::InstallRecordingSdk();
    LevelAssets({});
    Assets(R"({"assets": [{"name": "Level 1", "type": "Level", "fields": {"number": 1,
      "LevelTemplate": "Content1", "DecrementStarsFactor": )" +
           factor + "}}]}");
    levelNames.push_back("Level 1");
    Scene(2);
    Frames(2);
    bar = ProgressBar::Instance();
    // GameStars starts at 0 and is already 3 here, so counting begins after the opening frames to
    // leave that first write out.
    writes = 0;
    Var("GameStars")->Subscribe([this] { ++writes; });
  }
  void Spend(int points) {
    for (int i = 0; i < points; ++i) bar->DecrementProgress();
  }
  float BarWidth() { return Find("/InkBar")->GetComponent<RectTransform>()->sizeDelta.x; }
  ProgressBar* bar = nullptr;
  int writes = 0;
};

TEST_F(ProgressBarTest, AFreshLevelShowsTheFullBarAndThreeStars) {
  Play();
  // The scene data gives the bar a width of 500, so 710.8 shows that the bar sized itself.
  EXPECT_FLOAT_EQ(BarWidth(), 710.8f);
  EXPECT_FLOAT_EQ(Find("/InkBar")->GetComponent<RectTransform>()->sizeDelta.y, 40.0f);
  EXPECT_EQ(Var("GameStars")->GetValue(), 3);
  EXPECT_FALSE(bar->AsMinSize());
}

struct InkRow {
  int points;
  float factor;
  float width;
  int stars;
  bool empty;
};
void PrintTo(const InkRow& r, std::ostream* os) {
  *os << r.points << " points: width " << r.width << ", " << r.stars << " stars";
}
class InkTableTest : public ProgressBarTest, public ::testing::WithParamInterface<InkRow> {};

TEST_P(InkTableTest, PointsGiveTheTablesWidthAndStars) {
  const InkRow& row = GetParam();
  Play();
  Spend(row.points);
  EXPECT_NEAR(bar->ActualFactor(), row.factor, 5e-7);
  EXPECT_NEAR(BarWidth(), row.width, 6e-4);
  EXPECT_EQ(Var("GameStars")->GetValue(), row.stars);
  EXPECT_EQ(bar->AsMinSize(), row.empty);
}
// Width runs linearly from 37.7 at factor 0 to 710.8 at factor 1: 70 points leave 0.65, giving
// 37.7 + 0.65 * 673.1 = 475.215. Rows sit on both sides of each star change. Repeated float
// subtraction leaves a tiny positive factor at 200 points, so the bar is empty at 201, where the
// factor drops below zero while the width stops at 37.7.
INSTANTIATE_TEST_SUITE_P(DefaultWidths, InkTableTest,
                         ::testing::Values(InkRow{0, 1.0f, 710.8f, 3, false},
                                           InkRow{70, 0.6500003f, 475.215f, 3, false},
                                           InkRow{71, 0.6450003f, 471.850f, 2, false},
                                           InkRow{140, 0.3000007f, 239.630f, 2, false},
                                           InkRow{141, 0.2950007f, 236.265f, 1, false},
                                           InkRow{200, 0.0000008f, 37.7005f, 1, false},
                                           InkRow{201, -0.0049992f, 37.7f, 1, true}),
                         [](const auto& info) {
                           return "Points" + std::to_string(info.param.points);
                         });

TEST_F(ProgressBarTest, AWidthExactlyAtAThresholdEarnsTheLowerCount) {
  Play();
  bar->star2Size = 710.8f;  // the full bar is exactly at the three-star threshold
  bar->star1Size = 600.0f;
  // The restart recounts the stars with the changed sizes; a width must be strictly greater than a
  // threshold to earn the higher count.
  bar->RestartProgressBar();
  EXPECT_EQ(Var("GameStars")->GetValue(), 2);
  bar->star1Size = 710.8f;
  bar->RestartProgressBar();
  EXPECT_EQ(Var("GameStars")->GetValue(), 1);
}

TEST_F(ProgressBarTest, ALevelThatSpendsNoInkNeverRunsOut) {
  Play("0");
  Spend(500);
  EXPECT_FLOAT_EQ(BarWidth(), 710.8f);
  EXPECT_EQ(Var("GameStars")->GetValue(), 3);
  EXPECT_FALSE(bar->AsMinSize());
}

TEST_F(ProgressBarTest, ARefillBringsBackTheFullBarAndTheStarsAreWrittenOnlyOnChange) {
  Play();
  Spend(70);
  EXPECT_EQ(writes, 0);  // still 3 stars: nothing written
  Spend(1);
  EXPECT_EQ(writes, 1);
  Spend(69);
  EXPECT_EQ(writes, 1);
  // The total so far is 140, the last point with two stars; going far past empty still costs a
  // single write.
  Spend(200);
  EXPECT_EQ(writes, 2);
  EXPECT_TRUE(bar->AsMinSize());
  bar->RestartProgressBar();
  EXPECT_EQ(writes, 3);
  EXPECT_EQ(Var("GameStars")->GetValue(), 3);
  EXPECT_FLOAT_EQ(BarWidth(), 710.8f);
  EXPECT_FALSE(bar->AsMinSize());
}

TEST_F(ProgressBarTest, EveryLevelLoadRefillsTheInk) {
  Play();
  // This leaves a factor of 0.25 and one star, so both checks depend on the reload refilling the
  // bar.
  Spend(150);
  content->LoadLevel();
  EXPECT_EQ(Var("GameStars")->GetValue(), 3);
  EXPECT_FLOAT_EQ(bar->ActualFactor(), 1.0f);
}

}  // namespace
}  // namespace ink
