// Routines and frame-loop tasks: waits in scaled and unscaled time, ownership, nesting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace ink {
namespace {

// Drives coroutines through a test world and checks when their parts run. The small routines
// append words to one shared list, and tests compare that list after a chosen number of frames, so
// the order and timing of resumption can be read from it. A routine starts either from a
// component, whose life and active object then bound it, or through RunTask, which needs no
// component. Where a test expects a routine count of zero, the world must have dropped the routine
// as well as stopped it.
class RoutineTest : public test::WorldTest {
 protected:
  std::vector<std::string> steps;

  // There is a wait after the last tick too, so Ticker(2, 100) writes tick0 at once, tick1 after
  // 0.1 s and done after 0.2 s.
  Routine Ticker(int n, double ms) {
    for (int i = 0; i < n; ++i) {
      steps.push_back("tick" + std::to_string(i));
      co_await WaitMs(ms);
    }
    steps.push_back("done");
  }
  Routine Inner() {
    steps.push_back("inner-start");
    co_await NextFrame();
    steps.push_back("inner-end");
  }
  Routine Outer() {
    steps.push_back("outer-start");
    co_await Inner();
    steps.push_back("outer-end");
  }
};

class Owner : public Component {};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesInTheFrameLoop) {
  auto* c = world->CreateObject("o")->AddComponent<Owner>();
  c->StartRoutine(Ticker(2, 100));
  EXPECT_EQ(steps, (std::vector<std::string>{"tick0"}));
  Frames(5, 0.02f);  // 0.1 s
  EXPECT_EQ(steps.back(), "tick1");
  Frames(5, 0.02f);
  EXPECT_EQ(steps.back(), "done");
  EXPECT_EQ(world->RoutineCount(), 0);
}

TEST_F(RoutineTest, ScaledWaitsNeverEndWhileTheTimeScaleIsZero) {
  auto* c = world->CreateObject("o")->AddComponent<Owner>();
  world->SetTimeScale(0);
  c->StartRoutine(Ticker(1, 50));
  Frames(100);
  EXPECT_EQ(steps.back(), "tick0");
  // The wait was held, not dropped, through the frozen frames: once time runs again, four frames
  // complete its 50 ms.
  world->SetTimeScale(1);
  Frames(4);
  EXPECT_EQ(steps.back(), "done");
}

TEST_F(RoutineTest, UnscaledWaitsIgnoreTheTimeScale) {
  world->SetTimeScale(0);
  // The list comes in as a parameter, not a capture: the lambda object dies at the end of this
  // statement, and a coroutine that resumes later would read its captures from a dead object.
  RunTask([](std::vector<std::string>& s) -> Routine {
    co_await WaitRealSeconds(0.1);
    s.push_back("real");
  }(steps));
  Frames(7);
  EXPECT_EQ(steps, (std::vector<std::string>{"real"}));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrItsComponentDestroyed) {
  SceneObject* a = world->CreateObject("a");
  SceneObject* b = world->CreateObject("b");
  // A hundred ticks outlast the frames run here, so the count falls to zero because the routines
  // were ended, not because their loops ran out.
  a->AddComponent<Owner>()->StartRoutine(Ticker(100, 10));
  auto* cb = b->AddComponent<Owner>();
  cb->StartRoutine(Ticker(100, 10));
  EXPECT_EQ(world->RoutineCount(), 2);
  a->SetActive(false);
  world->Destroy(cb);
  Frames(1);
  EXPECT_EQ(world->RoutineCount(), 0);
  a->SetActive(true);
  Frames(10);
  // b's routine still ran in the frame of its destruction: components live until it ends.
  EXPECT_EQ(steps, (std::vector<std::string>{"tick0", "tick0", "tick1"}))
      << "reactivation does not revive a routine";
}

TEST_F(RoutineTest, AnInactiveObjectStartsNoRoutine) {
  SceneObject* o = world->CreateObject("o");
  auto* c = o->AddComponent<Owner>();
  o->SetActive(false);
  c->StartRoutine(Ticker(1, 10));
  // Calling Ticker only creates the coroutine. Its body would write tick0 before the first wait,
  // so an empty list shows that it never began.
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(world->RoutineCount(), 0);
}

TEST_F(RoutineTest, AwaitingARoutineResumesWhenTheInnerOneReturns) {
  RunTask(Outer());
  EXPECT_EQ(steps, (std::vector<std::string>{"outer-start", "inner-start"}));
  Frames(1);
  // Inner's return resumes Outer within the same frame, so one frame brings both end steps.
  EXPECT_EQ(steps,
            (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
  EXPECT_EQ(world->RoutineCount(), 0);
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
  RunTask([](std::vector<std::string>& s, World& w) -> Routine {
    s.push_back(std::to_string(w.GetTime().frameCount));
    co_await NextFrame();
    s.push_back(std::to_string(w.GetTime().frameCount));
  }(steps, *world));
  Frames(3);
  // Three frames ran, yet the second entry is 1: the routine resumed in the first of them.
  EXPECT_EQ(steps, (std::vector<std::string>{"0", "1"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
  RunTask([]() -> Routine {
    // The wait moves the throw into the frame loop, after RunTask has returned, so it is the loop
    // that has to contain it.
    co_await NextFrame();
    throw std::runtime_error("broken step");
  }());
  Frames(2);
  EXPECT_TRUE(log.Contains("broken step"));
  EXPECT_EQ(world->RoutineCount(), 0);
}

TEST_F(RoutineTest, FixedStepsFollowScaledTime) {
  class Counter : public Component {
   public:
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
  };
  auto* c = world->CreateObject("o")->AddComponent<Counter>();
  Frames(10, 0.05f);  // 0.5 s = 25 steps of 0.02
  EXPECT_EQ(c->steps, 25);
  world->SetTimeScale(0.5f);
  // Steps counted in unscaled time would be 20 here and bring the total to 45.
  Frames(10, 0.04f);  // 0.2 s scaled = 10 steps
  EXPECT_EQ(c->steps, 35);
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

// The predicate owns heap state, so a wait that destroyed it twice would show under ASan.
TEST_F(RoutineTest, WaitUntilKeepsItsPredicateAliveUntilItHolds) {
  auto flag = std::make_shared<bool>(false);
  // 256 characters exceed the usual small-string buffer, so each copy of the text has its own heap
  // block.
  std::string big(256, 'x');
  RunTask([](std::shared_ptr<bool> f, std::string payload, std::vector<std::string>& s) -> Routine {
    auto released = [f, payload] { return *f && payload.size() == 256; };
    co_await WaitUntil(released);
    s.push_back("released");
  }(flag, big, steps));
  Frames(3);
  EXPECT_TRUE(steps.empty());
  *flag = true;
  Frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"released"}));
  // While waiting, the coroutine's parameter and the lambda's capture both share the flag. The
  // count is back to 1 only once both are destroyed.
  EXPECT_EQ(flag.use_count(), 1) << "the finished routine let go of its predicate";
}

}  // namespace
}  // namespace ink
