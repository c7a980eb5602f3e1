// The frame loop's walks go by lists of the components whose class overrides each hook. These
// cases are the ways such a list could go wrong: a class learnt to lack one hook losing another,
// a subclass inheriting an override, a component joining or leaving in the middle of a walk.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/world_fixture.h"

namespace ink::test {
namespace {

std::vector<std::string> g_calls;

/// Overrides the late hook only: its frame hook is the base one.
struct LateOnly : Component {
  void OnLateFrame() override { g_calls.push_back("late " + Object().Name()); }
};

struct Ticker : Component {
  void OnFrame() override { g_calls.push_back("frame " + Object().Name()); }
};
/// Inherits Ticker's frame hook without declaring one.
struct InheritedTicker : Ticker {};

/// In its first frame, adds a Ticker to its object and throws away a tree that a load left
/// unstarted (its components sit in the walk's list, before the ones after this component).
struct Meddler : Component {
  SceneObject* discard = nullptr;
  void OnFrame() override {
    g_calls.push_back("frame " + Object().Name());
    if (!discard) return;
    Object().AddComponent<Ticker>();
    Object().GetWorld().DiscardUnstarted(discard);
    discard = nullptr;
  }
};

class FrameWalkTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_calls.clear();
  }
  std::vector<std::string> FrameCalls() {
    g_calls.clear();
    world->Frame(1.0f / 60.0f);
    return g_calls;
  }
};

TEST_F(FrameWalkTest, AClassWithoutOneHookStillGetsTheOthersAndSubclassesKeepInheritedOnes) {
  world->CreateObject("A")->AddComponent<LateOnly>();
  world->CreateObject("B")->AddComponent<InheritedTicker>();
  world->CreateObject("C")->AddComponent<Ticker>();
  std::vector<std::string> expected = {"frame B", "frame C", "late A"};
  EXPECT_EQ(FrameCalls(), expected);
  EXPECT_EQ(FrameCalls(), expected) << "after the walks have learnt what each class lacks";
  world->CreateObject("D")->AddComponent<LateOnly>();
  EXPECT_EQ(FrameCalls(), (std::vector<std::string>{"frame B", "frame C", "late A", "late D"}))
      << "a component of a class known to lack OnFrame still joins the OnLateFrame walk";
}

TEST_F(FrameWalkTest, ComponentsAddedOrDiscardedDuringAWalkLeaveTheRestOfItAlone) {
  SceneObject* loaded = nullptr;
  {
    World::SilentLoad silent(*world);
    loaded = world->CreateObject("Loaded");
    loaded->AddComponent<Ticker>();
    loaded->AddComponent<LateOnly>();
  }
  auto* meddler = world->CreateObject("M")->AddComponent<Meddler>();
  world->CreateObject("After")->AddComponent<Ticker>();
  meddler->discard = loaded;
  EXPECT_EQ(FrameCalls(), (std::vector<std::string>{"frame M", "frame After"}))
      << "the discarded tree never started; the Ticker added in the walk waits for the next";
  EXPECT_EQ(FrameCalls(), (std::vector<std::string>{"frame M", "frame After", "frame M"}));
}

}  // namespace
}  // namespace ink::test
