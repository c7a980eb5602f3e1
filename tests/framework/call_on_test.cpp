// CallOn fires at its chosen moment only; delayed calls count scaled game time.

#include "framework/events/call_on.h"

#include <gtest/gtest.h>

#include "engine/data/data_loader.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class CallOnTest : public test::WorldTest {
 protected:
  CallOn* Make(CallOnType kind) {
    SceneObject* o = world->CreateObject("o");
    // The object stays inactive until the kind and the listener are set, so activation cannot fire
    // before they are in place.
    o->SetActive(false);
    auto* c = o->AddComponent<CallOn>();
    c->callOn = kind;
    c->gameEvent.AddListener([this](const Value&) { ++fired; });
    o->SetActive(true);
    return c;
  }
  int fired = 0;
};

TEST_F(CallOnTest, OnStartedFiresOnceAndNotOnCall) {
  CallOn* c = Make(CallOnType::OnStarted);
  Frames(3);
  // A manual call on a component set to OnStarted must add nothing, so the total stays at 1.
  c->Call();
  EXPECT_EQ(fired, 1);
}

TEST_F(CallOnTest, PauseAndFocusFireOnlyOnTheirTrueEdge) {
  Make(CallOnType::OnAppPause);
  world->SendAppPause(false);
  EXPECT_EQ(fired, 0);
  world->SendAppPause(true);
  EXPECT_EQ(fired, 1);
  // The pause component is still alive, so the shared counter is cleared before the focus checks.
  fired = 0;
  Make(CallOnType::OnAppFocus);
  world->SendAppFocus(false);
  EXPECT_EQ(fired, 0);
  world->SendAppFocus(true);
  EXPECT_EQ(fired, 1);
}

TEST_F(CallOnTest, CallWithDelayWaitsGameTimeAndStallsAtTimeScaleZero) {
  CallOn* c = Make(CallOnType::Call);
  c->CallWithDelay(500);
  c->CallWithDelay(500);
  // 29 frames fall short of 500 ms and 29 + 2 = 31 pass it; the frame between is left unchecked.
  Frames(29);
  EXPECT_EQ(fired, 0);
  Frames(2);
  EXPECT_EQ(fired, 2) << "each delayed call fires once";
  world->SetTimeScale(0);
  c->CallWithDelay(500);
  // These frames add no game time, so the full delay is still to run when the scale returns to 1.
  Frames(120);
  EXPECT_EQ(fired, 2);
  world->SetTimeScale(1);
  Frames(31);
  EXPECT_EQ(fired, 3);
}

TEST_F(CallOnTest, DataWiredEventCallsAMethodByName) {
  SceneObject* target = world->CreateObject("Target");
  auto* receiver = target->AddComponent<CallOn>();
  receiver->callOn = CallOnType::Call;
  receiver->gameEvent.AddListener([this](const Value&) { fired += 10; });
  // The target exists before the build, and no frame runs before the check, so the event must
  // resolve its method and fire during the build itself.
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Source", "components": [
      {"type": "CallOn", "callOn": "OnCreated",
       "gameEvent": [{"object": "/Target", "component": "CallOn", "method": "Call"}]}]}]})",
                             "wired.json");
  EXPECT_EQ(fired, 10);
}

}  // namespace
}  // namespace ink
