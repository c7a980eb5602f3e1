// CallOn fires at its chosen moment only; delayed calls count scaled game time.

#include "framework/events/call_on.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/data/data_loader.h"
#include "engine/vars/observable_variable.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// Counts in `fired` how often the events of the components built by Make are raised. All of them
// add to the same counter, so a test that makes a second component resets it first.
class CallOnTest : public test::WorldTest {
 protected:
  // Builds the component on an inactive object, so that its kind and listener are in place before
  // activation runs the creation and activation hooks. On an active object, an OnCreated or
  // OnActivated event could pass before anyone listens.
  CallOn* Make(CallOnType kind) {
    SceneObject* o = world->CreateObject("o");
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
  // Three frames have passed since the start, so a count of one rules out both a repeat on later
  // frames and a reaction to Call.
  c->Call();
  EXPECT_EQ(fired, 1);
}

TEST_F(CallOnTest, PauseAndFocusFireOnlyOnTheirTrueEdge) {
  Make(CallOnType::OnAppPause);
  world->SendAppPause(false);
  EXPECT_EQ(fired, 0);
  world->SendAppPause(true);
  EXPECT_EQ(fired, 1);
  // The pause component is still in the world. It must stay silent on focus messages, or the count
  // below would be two.
  fired = 0;
  Make(CallOnType::OnAppFocus);
  world->SendAppFocus(false);
  EXPECT_EQ(fired, 0);
  world->SendAppFocus(true);
  EXPECT_EQ(fired, 1);
}

TEST_F(CallOnTest, CallWithDelayWaitsGameTimeAndStallsAtTimeScaleZero) {
  CallOn* c = Make(CallOnType::Call);
  // The delay is in milliseconds. The frame counts fit a step of 1/60 second: 29 frames are about
  // 483 ms, just short of 500, and 31 are about 517 ms, just past it.
  c->CallWithDelay(500);
  c->CallWithDelay(500);
  Frames(29);
  EXPECT_EQ(fired, 0);
  Frames(2);
  EXPECT_EQ(fired, 2) << "each delayed call fires once";
  // With the scale at zero, 120 frames add no game time, so the call made here keeps its full 500
  // ms. It needs the 31 frames that follow once the scale is back at one.
  world->SetTimeScale(0);
  c->CallWithDelay(500);
  Frames(120);
  EXPECT_EQ(fired, 2);
  world->SetTimeScale(1);
  Frames(31);
  EXPECT_EQ(fired, 3);
}

// One life of an object: created and activated, started, called, deactivated and activated
// again, destroyed. Each kind fires at its own moments and at no other.
struct KindCase {
  const char* name;
  CallOnType kind;
  // The labels of the moments at which the event was raised, in order, with one entry for each
  // firing.
  std::vector<std::string> firedAt;
};

void PrintTo(const KindCase& c, std::ostream* os) {
  *os << c.name;
}

class CallOnKind : public CallOnTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CallOnKind, FiresAtItsOwnMomentsOnly) {
  std::vector<std::string> firedAt;
  // The listener captures this label by reference and records its value at the time of firing.
  // Each new label must therefore be set before the action it stands for.
  std::string moment = "created";
  SceneObject* o = world->CreateObject("o");
  o->SetActive(false);
  auto* c = o->AddComponent<CallOn>();
  c->callOn = GetParam().kind;
  c->gameEvent.AddListener([&](const Value&) { firedAt.push_back(moment); });
  o->SetActive(true);
  moment = "started";
  Frames(1);
  moment = "called";
  c->Call();
  moment = "reactivated";
  // Switching off happens under the same label, so an event raised by deactivation would show up
  // as an extra "reactivated".
  o->SetActive(false);
  o->SetActive(true);
  moment = "destroyed";
  world->Destroy(o);
  // The frame after Destroy gives a destruction put off to the frame's end time to happen while
  // the label still says "destroyed".
  Frames(1);
  EXPECT_EQ(firedAt, GetParam().firedAt);
}

// OnActivated is the one kind with two entries, since the object is activated twice. OnCreated and
// OnStarted must not repeat on the second activation.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CallOnKind,
    ::testing::Values(KindCase{"OnCreated", CallOnType::OnCreated, {"created"}},
                      KindCase{"OnStarted", CallOnType::OnStarted, {"started"}},
                      KindCase{"OnDestroyed", CallOnType::OnDestroyed, {"destroyed"}},
                      KindCase{"OnActivated", CallOnType::OnActivated, {"created", "reactivated"}},
                      KindCase{"Call", CallOnType::Call, {"called"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallOnTest, BoolVarCallRaisesTheEventOfTheValueAtTheTimeOfTheCall) {
  DataLoader::LoadAssetsText(
      R"({"assets": [{"name": "Flag", "type": "BoolVariable", "fields": {"value": true}}]})",
      "flag.json", db);
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Switch", "components": [
      {"type": "BoolVarCall", "variable": "Flag"}]}]})",
                             "switch.json");
  auto* call = world->FindByPath("/Switch")->GetComponent<BoolVarCall>();
  std::vector<std::string> raised;
  call->onTrue.AddListener([&](const Value&) { raised.push_back("true"); });
  call->onFalse.AddListener([&](const Value&) { raised.push_back("false"); });
  call->Call();
  EXPECT_EQ(raised, (std::vector<std::string>{"true"}));
  db.Get<BoolVariable>("Flag")->SetValue(false);
  // Two calls on an unchanged value add exactly two "false" entries. So SetValue raises nothing by
  // itself, and a call needs no change of value to raise its event.
  call->Call();
  call->Call();
  EXPECT_EQ(raised, (std::vector<std::string>{"true", "false", "false"}));
  call->variable = nullptr;
  EXPECT_THROW(call->Call(), std::runtime_error) << "an unset variable is a scene error";
}

// No frame runs before the check: the source's OnCreated event fires while the scene is being
// built. The target and its listener must therefore exist before BuildSceneText.
TEST_F(CallOnTest, DataWiredEventCallsAMethodByName) {
  SceneObject* target = world->CreateObject("Target");
  auto* receiver = target->AddComponent<CallOn>();
  receiver->callOn = CallOnType::Call;
  receiver->gameEvent.AddListener([this](const Value&) { fired += 10; });
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Source", "components": [
      {"type": "CallOn", "callOn": "OnCreated",
       "gameEvent": [{"object": "/Target", "component": "CallOn", "method": "Call"}]}]}]})",
                             "wired.json");
  EXPECT_EQ(fired, 10);
}

}  // namespace
}  // namespace ink
