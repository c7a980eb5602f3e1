// The tween helper: its group of tweens plays forward on activation, is rewound on
// deactivation, and a reverse reports completion after the longest duration + delay.

#include "framework/tween_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class TweenHelperTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    panel = world->CreateObject("Panel");
    panel->SetActive(false);
    // duration + delay: 0.3 + 0, 0.5 + 0.2, 0.4 + 0.1; the longest is 0.7 s.
    Add(TweenKind::Scale, {2, 2, 1}, 0.3f, 0);
    Add(TweenKind::LocalMove, {0, 4, 0}, 0.5f, 0.2f);
    Add(TweenKind::Rotate, {90, 0, 0}, 0.4f, 0.1f);
    helper = panel->AddComponent<TweenHelper>();
    helper->onReverseComplete.AddListener([this](const Value&) { calls.push_back("event"); });
  }
  void Add(TweenKind kind, Vec3 to, float duration, float delay) {
    auto* a = panel->AddComponent<TweenAnimation>();
    a->animationType = kind;
    a->endValue = to;
    a->duration = duration;
    a->delay = delay;
    a->ease = Ease::Linear;
  }
  bool AtStart() const {
    return panel->LocalScale() == Vec3{1, 1, 1} && panel->LocalPosition() == Vec3{} &&
           panel->LocalRotation() == 0;
  }
  bool AtEnd() const {
    return panel->LocalScale() == Vec3{2, 2, 1} && panel->LocalPosition() == Vec3{0, 4, 0} &&
           panel->LocalRotation() == 90;
  }
  /// Shown and played to the end.
  void ShowAndFinish() {
    panel->SetActive(true);
    Frames(20, 0.05f);
    ASSERT_TRUE(AtEnd());
  }

  SceneObject* panel = nullptr;
  TweenHelper* helper = nullptr;
  std::vector<std::string> calls;
};

TEST_F(TweenHelperTest, BuildsEveryTweenOfItsObjectOnceAndKeepsThem) {
  panel->SetActive(true);
  ASSERT_EQ(helper->doAnimations.size(), 3u);
  for (auto& a : helper->doAnimations) {
    ASSERT_NE(a->GetTween(), nullptr);
    EXPECT_FALSE(a->GetTween()->AutoKill());
    EXPECT_TRUE(a->GetTween()->Recyclable());
  }
  Frames(20, 0.05f);
  EXPECT_TRUE(AtEnd());
  for (auto& a : helper->doAnimations) EXPECT_TRUE(a->GetTween()->IsActive());
}

TEST_F(TweenHelperTest, ReverseCallsTheActionThenTheEventAfterTheLongestDurationPlusDelay) {
  ShowAndFinish();
  helper->Reverse([this] { calls.push_back("action"); });
  Frames(13, 0.05f);  // 0.65 s: the tweens are back, the report is not due yet
  EXPECT_TRUE(AtStart());
  EXPECT_TRUE(calls.empty());
  Frames(2, 0.05f);  // 0.75 s
  EXPECT_EQ(calls, (std::vector<std::string>{"action", "event"}));
  Frames(20, 0.05f);
  EXPECT_EQ(calls.size(), 2u);  // once
}

TEST_F(TweenHelperTest, ReverseWithoutAnActionStillRaisesTheEvent) {
  ShowAndFinish();
  helper->Reverse();
  Frames(15, 0.05f);
  EXPECT_EQ(calls, (std::vector<std::string>{"event"}));
}

TEST_F(TweenHelperTest, DeactivatingRewindsAtOnceAndDropsThePendingReport) {
  ShowAndFinish();
  helper->Reverse([this] { calls.push_back("action"); });
  Frames(2, 0.05f);
  panel->SetActive(false);
  EXPECT_TRUE(AtStart());
  panel->SetActive(true);  // plays forward again from the start
  Frames(1, 0.05f);
  EXPECT_FALSE(AtStart());
  Frames(30, 0.05f);
  EXPECT_TRUE(AtEnd());
  EXPECT_TRUE(calls.empty());
}

TEST_F(TweenHelperTest, ReverseOnAnInactiveObjectTurnsTheTweensButReportsNothing) {
  ShowAndFinish();
  SceneObject* parent = world->CreateObject("Parent");
  panel->SetParent(parent);
  parent->SetActive(false);  // the panel keeps its own flag but is inactive in the hierarchy
  helper->Reverse([this] { calls.push_back("action"); });
  for (auto& a : helper->doAnimations) EXPECT_TRUE(a->GetTween()->IsBackwards());
  Frames(30, 0.05f);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace ink
