// The stroke: a press begins it, each frame of the hold adds at most one point under the
// drawer's rules, the release either starts the run or discards a tap.

#include "game/lines_drawer.h"

#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "game/line.h"
#include "gameplay_fixture.h"

namespace ink {
namespace {

constexpr int kNoDrawLayer = 9;
constexpr int kWallLayer = 7;

class LinesDrawerTest : public test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    BuildScene();
    drawer = LinesDrawer::Current();
    ASSERT_NE(drawer, nullptr);
    bar = ProgressBar::Instance();
  }
  Line* line() const { return drawer->CurrentLine(); }
  /// Draws a horizontal stroke of `points` points 0.2 apart from `start`, without releasing.
  void DrawRow(Vec2 start, int points) {
    Press(start);
    for (int i = 1; i < points; ++i) Hold(start + Vec2{0.2f * static_cast<float>(i), 0});
  }

  LinesDrawer* drawer = nullptr;
  ProgressBar* bar = nullptr;
};

TEST_F(LinesDrawerTest, PressAddsAPointAndEachHeldFrameAtMostOne) {
  Press({0, 0});
  ASSERT_NE(line(), nullptr);
  EXPECT_EQ(line()->pointsCount, 1);
  Hold({1, 0});  // far away still adds a single point
  EXPECT_EQ(line()->pointsCount, 2);
  EXPECT_NEAR(line()->points.back().x, 1.0f, 1e-4f);
  EXPECT_EQ(line()->lineRenderer->PositionCount(), 2);
  EXPECT_EQ(line()->Object().GetComponents<CircleCollider2D>().size(), 2u);
  EXPECT_EQ(line()->edgeCollider->Points(), line()->points);
  EXPECT_FLOAT_EQ(line()->Object().GetComponents<CircleCollider2D>()[1]->Radius(), 0.075f);
  EXPECT_EQ(line()->rigidBody->BodyType(), RigidbodyType2D::Kinematic);
}

TEST_F(LinesDrawerTest, SpacingBelowHalfTheMinimumIsRefusedAndExactlyHalfAccepted) {
  // The shipped drawer asks for 0.2, so points closer than 0.1 are refused.
  float half = drawer->linePointsMinDistance * 0.5f;
  Press({0, 0});
  EXPECT_FLOAT_EQ(line()->PointsMinDistance(), half);
  Hold({half * 0.9f, 0});
  EXPECT_EQ(line()->pointsCount, 1);
  Hold({half * 1.1f, 0});
  EXPECT_EQ(line()->pointsCount, 2);
  // Exactly the minimum, which the pointer's pixels cannot hit, straight through the stroke.
  Vec2 last = line()->GetLastPoint();
  line()->AddPoint({last.x, last.y + half}, drawer->cantDrawOverLayer);
  EXPECT_EQ(line()->pointsCount, 3);
  line()->AddPoint({last.x, last.y + half + half * 0.99f}, drawer->cantDrawOverLayer);
  EXPECT_EQ(line()->pointsCount, 3);
}

TEST_F(LinesDrawerTest, TapIsDiscardedTheInkRefilledAndTheNextPressStartsAgain) {
  Press({0, 0});
  // Held by reference: the next stroke may well be allocated where the tapped one was.
  Ref<Line> tapped = line();
  ASSERT_TRUE(tapped);
  float spent = bar->ActualFactor();
  EXPECT_LT(spent, 1.0f);
  Release({0, 0});
  EXPECT_FLOAT_EQ(bar->ActualFactor(), 1.0f);
  EXPECT_EQ(game->GameState(), GameStateType::Draw);
  Frames(1);  // the tap's line goes at the end of the release frame
  EXPECT_EQ(line(), nullptr);
  EXPECT_FALSE(tapped);
  EXPECT_TRUE(drawer->Enabled());
  Press({1, 1});
  ASSERT_NE(line(), nullptr);
  EXPECT_EQ(line()->pointsCount, 1);
}

TEST_F(LinesDrawerTest, APressHidesTheTipAndATapShowsItAgain) {
  SceneObject* tip = game->Object().Find("TestLevel_Tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->ActiveSelf());
  Press({0, 0});
  EXPECT_FALSE(tip->ActiveSelf());
  Release({0, 0});
  EXPECT_TRUE(tip->ActiveSelf());
  DrawRow({-1, 0}, 3);
  Release({-0.6f, 0});
  EXPECT_FALSE(tip->ActiveSelf());  // a counted stroke leaves it hidden
}

TEST_F(LinesDrawerTest, CountedReleaseMakesTheStrokeDynamicStartsTheRunAndEndsDrawing) {
  DrawRow({-1, 0}, 5);
  Line* stroke = line();
  Release({0, 0});
  EXPECT_EQ(stroke->rigidBody->BodyType(), RigidbodyType2D::Dynamic);
  EXPECT_EQ(game->GameState(), GameStateType::Run);
  EXPECT_FALSE(drawer->Enabled());
  EXPECT_EQ(line(), nullptr);
  int before = static_cast<int>(drawer->Object().GetComponentsInChildren<Line>().size());
  Press({1, 2});
  Hold({1.5f, 2});
  Release({1.5f, 2});
  EXPECT_EQ(static_cast<int>(drawer->Object().GetComponentsInChildren<Line>().size()), before);
}

TEST_F(LinesDrawerTest, PointerOverANoDrawZoneAddsNothing) {
  Box("Zone", {0, 0}, {1, 1}, kNoDrawLayer, /*trigger=*/true);
  Press({0, 0});
  Hold({0.3f, 0});
  EXPECT_EQ(line()->pointsCount, 0);
  // The pointer circle has radius lineWidth / 3: just outside the zone plus that radius is free.
  Hold({0.5f + drawer->lineWidth / 3.0f + 0.05f, 0});
  EXPECT_EQ(line()->pointsCount, 1);
  Release({0, 0});  // back over the zone: the release frame adds nothing
  EXPECT_EQ(game->GameState(), GameStateType::Draw);  // one point: a tap
}

TEST_F(LinesDrawerTest, SegmentAcrossAWallIsRefusedAndTheStrokeResumesFromTheSamePoint) {
  Box("Wall", {0, 0}, {0.2f, 4}, kWallLayer);
  Press({-0.5f, 0});
  Hold({0.5f, 0});  // the segment would cross the wall
  EXPECT_EQ(line()->pointsCount, 1);
  Hold({-0.5f, 2.5f});  // clear of the wall's top
  Hold({0.5f, 2.5f});
  EXPECT_EQ(line()->pointsCount, 3);
  EXPECT_NEAR(line()->points[1].y, 2.5f, 1e-4f);
}

TEST_F(LinesDrawerTest, WithTheInkSpentNoPointIsAddedAndTheReleaseStillCounts) {
  // 201 points empty the bar at the default ink step; the 202nd is refused.
  Press({-2.5f, -4.5f});
  for (int i = 1; i < 210; ++i) {
    float x = -2.5f + 0.11f * static_cast<float>(i % 45);
    float y = -4.5f + 0.5f * static_cast<float>(i / 45);
    Hold({x, y});
  }
  EXPECT_TRUE(bar->AsMinSize());
  EXPECT_EQ(line()->pointsCount, 201);
  Release({0, 0});
  EXPECT_EQ(game->GameState(), GameStateType::Run);
  EXPECT_EQ(bar->Stars(), 1);
}

}  // namespace
}  // namespace ink
