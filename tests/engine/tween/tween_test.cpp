// Tweens and the tween component: forward with its delay, backwards without it, rewound to the
// start, kept alive or killed at the end, and rebuilt in place when recyclable.

#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_animation.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

struct Recorder {
  float last = -1;
  int calls = 0;
};

Tween Make(Recorder& r, float duration, float delay) {
  return Tween(duration, delay, Ease::Linear, [&r](float s) {
    r.last = s;
    r.calls++;
  });
}

TEST(Tween, PlaysForwardAfterItsDelayAndBackwardsWithout) {
  Recorder r;
  Tween t = Make(r, 1, 0.5f);
  t.SetAutoKill(false);
  t.Update(1);
  EXPECT_EQ(r.calls, 0);  // not played yet
  t.PlayForward();
  t.Update(0.4f);
  EXPECT_EQ(r.calls, 0);  // still in its delay
  t.Update(0.35f);        // 0.1 of the delay left, 0.25 of the tween
  EXPECT_NEAR(r.last, 0.25f, 1e-5);
  t.Update(2);
  EXPECT_FLOAT_EQ(r.last, 1);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());

  t.PlayBackwards();
  t.Update(0.25f);  // no delay going back
  EXPECT_NEAR(r.last, 0.75f, 1e-5);
  t.PlayForward();  // turns round where it stands
  t.Update(0.1f);
  EXPECT_NEAR(r.last, 0.85f, 1e-5);
}

TEST(Tween, RewindGoesBackToTheStartAndArmsTheDelay) {
  Recorder r;
  Tween t = Make(r, 1, 0.5f);
  t.PlayForward();
  t.Update(0.9f);
  t.Rewind();
  EXPECT_FLOAT_EQ(r.last, 0);
  EXPECT_FALSE(t.IsPlaying());
  t.PlayForward();
  t.Update(0.45f);
  EXPECT_FLOAT_EQ(r.last, 0);  // the rewind set the value; the delay runs again
  t.Update(0.15f);
  EXPECT_NEAR(r.last, 0.1f, 1e-5);
}

TEST(Tween, AutoKillEndsItAtTheEndUnlessTurnedOff) {
  Recorder r;
  Tween killed = Make(r, 0.2f, 0);
  int completions = 0;
  killed.onComplete = [&] { completions++; };
  killed.PlayForward();
  killed.Update(1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(killed.IsActive());
  killed.PlayBackwards();
  killed.Update(0.1f);
  EXPECT_FLOAT_EQ(r.last, 1);  // a killed tween ignores every call

  Recorder k;
  Tween kept = Make(k, 0, 0);  // no duration: one update reaches the end
  kept.SetAutoKill(false);
  kept.PlayForward();
  kept.Update(0.01f);
  EXPECT_FLOAT_EQ(k.last, 1);
  kept.PlayBackwards();
  kept.Update(0.01f);
  EXPECT_FLOAT_EQ(k.last, 0);
  EXPECT_TRUE(kept.IsActive());
}

class TweenAnimationTest : public test::WorldTest {};

TEST_F(TweenAnimationTest, AnimatesItsObjectFromWhereItStood) {
  SceneObject* o = world->CreateObject("Pop");
  o->SetLocalScale({2, 2, 1});
  auto* a = o->AddComponent<TweenAnimation>();
  a->animationType = TweenKind::Scale;
  a->endValue = {4, 6, 1};
  a->duration = 0.5f;
  a->ease = Ease::Linear;
  a->CreateTween(false, false);
  EXPECT_EQ(o->LocalScale(), (Vec3{2, 2, 1}));
  a->PlayForward();
  Frames(3, 0.125f);  // 0.375 s
  EXPECT_NEAR(o->LocalScale().x, 3.5f, 1e-4);
  EXPECT_NEAR(o->LocalScale().y, 5, 1e-4);
  a->Rewind();
  EXPECT_EQ(o->LocalScale(), (Vec3{2, 2, 1}));

  // A from-tween jumps to its end value and runs back to where the object stood.
  SceneObject* f = world->CreateObject("Fade");
  f->SetLocalPosition({1, 1, 0});
  auto* m = f->AddComponent<TweenAnimation>();
  m->animationType = TweenKind::LocalMove;
  m->endValue = {5, 1, 0};
  m->isFrom = true;
  m->duration = 1;
  m->CreateTween();
  EXPECT_EQ(f->LocalPosition(), (Vec3{5, 1, 0}));
  Frames(5, 0.25f);
  EXPECT_EQ(f->LocalPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenAnimationTest, KeepsALiveTweenAndRebuildsAKilledRecyclableOneInPlace) {
  SceneObject* o = world->CreateObject("Turn");
  auto* a = o->AddComponent<TweenAnimation>();
  a->animationType = TweenKind::Rotate;
  a->endValue = {90, 0, 0};
  a->duration = 0.1f;
  a->CreateTween(false, false);
  Tween* first = a->GetTween();
  a->CreateTween(false, false);
  EXPECT_EQ(a->GetTween(), first);  // not rebuilt
  first->SetRecyclable(true);
  a->PlayForward();
  Frames(2, 0.1f);
  EXPECT_FALSE(first->IsActive());  // killed at its end (auto-kill is on by default)
  a->CreateTween(false, true);
  EXPECT_EQ(a->GetTween(), first);  // the same tween object, built anew
  EXPECT_TRUE(a->GetTween()->IsActive());
}

}  // namespace
}  // namespace ink
