// The order of the engine's hooks on creation, activation, start, frames and destruction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace ink {
namespace {

// Records each hook call as text such as "a:created" in one shared list, then compares that list
// with the exact sequence expected. Recorder components do the writing, and the tests create,
// activate, destroy and step a world through the fixture. Later tests leave the list aside and
// check lookup, scene loading and transforms through the world directly. The list outlives a
// single test, so the fixture clears it during set-up.
std::vector<std::string> g_calls;

class Recorder : public Component {
 public:
  explicit Recorder(std::string name = "r") : id(std::move(name)) {}
  std::string id;
  void OnCreated() override { g_calls.push_back(id + ":created"); }
  void OnActivated() override { g_calls.push_back(id + ":activated"); }
  void OnDeactivated() override { g_calls.push_back(id + ":deactivated"); }
  void OnStarted() override { g_calls.push_back(id + ":started"); }
  void OnFrame() override { g_calls.push_back(id + ":frame"); }
  void OnDestroyed() override { g_calls.push_back(id + ":destroyed"); }
};

class LifecycleTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_calls.clear();
  }
  Recorder* Add(SceneObject* o, std::string id) { return o->AddComponent<Recorder>(std::move(id)); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AddToActiveObjectRunsCreationThenStartBeforeFirstFrame) {
  SceneObject* o = world->CreateObject("o");
  Add(o, "a");
  // Creation and activation run inside AddComponent itself, before any frame; the start hook waits
  // for the next frame and comes just ahead of the first frame hook.
  EXPECT_EQ(g_calls, (Calls{"a:created", "a:activated"}));
  Frames(2);
  EXPECT_EQ(g_calls, (Calls{"a:created", "a:activated", "a:started", "a:frame", "a:frame"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivation) {
  SceneObject* parent = world->CreateObject("p");
  SceneObject* child = world->CreateObject("c", parent);
  parent->SetActive(false);
  // The child's own flag is untouched. It is inactive through its parent, and that alone holds
  // back its component's creation.
  Add(child, "c");
  Frames(1);
  EXPECT_TRUE(g_calls.empty());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"c:created", "c:activated"}));
  parent->SetActive(false);
  parent->SetActive(true);
  // The second activation does not repeat the creation hook. No start appears because no frame has
  // run since the parent became active.
  EXPECT_EQ(g_calls, (Calls{"c:created", "c:activated", "c:deactivated", "c:activated"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotStartedUntilEnabled) {
  SceneObject* o = world->CreateObject("o");
  // The object is switched off first so that the component can be disabled before any of its hooks
  // run.
  o->SetActive(false);
  Recorder* r = Add(o, "d");
  r->SetEnabled(false);
  o->SetActive(true);
  Frames(1);
  // Activating the object creates even a disabled component, but its activation, start and frame
  // hooks wait until it is enabled.
  EXPECT_EQ(g_calls, (Calls{"d:created"}));
  r->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(g_calls, (Calls{"d:created", "d:activated", "d:started", "d:frame"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  SceneObject* o = world->CreateObject("o");
  Ref<Recorder> r = Add(o, "x");
  Ref<SceneObject> ref = o;
  Frames(1);
  g_calls.clear();
  world->Destroy(o);
  EXPECT_TRUE(ref) << "still alive until the frame ends";
  EXPECT_EQ(world->FindByPath("/o"), nullptr) << "but no longer found by path";
  Frames(1);
  // An object marked for destruction still takes part in the frame under way, so its frame hook
  // comes before the deactivation and destruction hooks.
  EXPECT_EQ(g_calls, (Calls{"x:frame", "x:deactivated", "x:destroyed"}));
  // The references are not cleared by hand: they turn false once their target is gone, which makes
  // holding them across a frame possible.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(r);
  EXPECT_EQ(world->FindFirst<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndNeverCreatedOnesGetNoHook) {
  SceneObject* p = world->CreateObject("p");
  SceneObject* c = world->CreateObject("c", p);
  SceneObject* hidden = world->CreateObject("h", p);
  hidden->SetActive(false);
  Add(c, "c");
  Add(hidden, "h");
  Ref<SceneObject> childRef = c;
  world->Destroy(p);
  Frames(1);
  EXPECT_FALSE(childRef);
  // Destroy came before the first frame, yet "c" is still started and run once. "h" was inactive
  // from before its component was added, so it was never created and gets no destruction hook
  // either.
  EXPECT_EQ(g_calls, (Calls{"c:created", "c:activated", "c:started", "c:frame", "c:deactivated",
                            "c:destroyed"}));
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameJoinTheNextFrame) {
  class Spawner : public Component {
   public:
    void OnFrame() override {
      if (!spawned) {
        // Without this flag the second frame would add another recorder and lengthen the expected
        // list.
        spawned = true;
        Object().AddComponent<Recorder>("late");
      }
    }
    bool spawned = false;
  };
  SceneObject* o = world->CreateObject("o");
  o->AddComponent<Spawner>();
  Frames(1);
  // The new component is created and activated at once, in the middle of the frame, but is neither
  // started nor run until the next one.
  EXPECT_EQ(g_calls, (Calls{"late:created", "late:activated"}));
  Frames(1);
  EXPECT_EQ(g_calls, (Calls{"late:created", "late:activated", "late:started", "late:frame"}));
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  class Faulty : public Component {
   public:
    void OnFrame() override { throw std::runtime_error("boom"); }
  };
  SceneObject* o = world->CreateObject("o");
  o->AddComponent<Faulty>();
  // Added after the faulty component, so its frame call shows that the walk went on past the
  // exception.
  Add(o, "after");
  Frames(1);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(g_calls.back(), "after:frame");
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentRootsAndDestroysTheRest) {
  SceneObject* keep = world->CreateObject("keep");
  SceneObject* child = world->CreateObject("child", keep);
  SceneObject* go = world->CreateObject("go");
  world->DontDestroyOnLoad(keep);
  world->DontDestroyOnLoad(child);  // marks the root: only roots survive on their own
  Ref<SceneObject> keepRef = keep, goRef = go;
  bool built = false;
  world->LoadScene("Next", [&](World& w) {
    built = true;
    w.CreateObject("fresh");
  });
  // No frame is stepped here: LoadScene has run the builder and destroyed the old scene's objects
  // by the time it returns, unlike Destroy, which waits for the frame's end.
  EXPECT_TRUE(built);
  EXPECT_TRUE(keepRef);
  EXPECT_FALSE(goRef);
  EXPECT_NE(world->FindByPath("/fresh"), nullptr);
  EXPECT_EQ(world->SceneName(), "Next");
}

TEST_F(LifecycleTest, FindFirstSkipsInactiveObjects) {
  SceneObject* a = world->CreateObject("a");
  SceneObject* b = world->CreateObject("b");
  Recorder* ra = Add(a, "a");
  Recorder* rb = Add(b, "b");
  // Both objects match, and the one created first is returned.
  EXPECT_EQ(world->FindFirst<Recorder>(), ra);
  a->SetActive(false);
  EXPECT_EQ(world->FindFirst<Recorder>(), rb);
}

TEST_F(LifecycleTest, TransformComposesThroughParents) {
  SceneObject* p = world->CreateObject("p");
  SceneObject* c = world->CreateObject("c", p);
  p->SetLocalPosition({10, 0});
  p->SetLocalRotation(90);
  c->SetLocalPosition({1, 0});
  // The parent's 90 degree turn takes the child's local (1, 0) to (0, 1), and adding the parent's
  // (10, 0) gives (10, 1).
  EXPECT_NEAR(c->Position().x, 10, 1e-5);
  EXPECT_NEAR(c->Position().y, 1, 1e-5);
  c->SetPosition({0, 0});
  EXPECT_NEAR(c->LocalPosition().x, 0, 1e-5);
  // Setting a world position solves for the local one: (0, 0) lies at (-10, 0) from the parent,
  // and turning that back by 90 degrees gives (0, 10).
  EXPECT_NEAR(c->LocalPosition().y, 10, 1e-5);
  // With true the world pose is kept, so the child's own rotation takes over the 90 degrees it had
  // from its parent.
  c->SetParent(nullptr, true);
  EXPECT_NEAR(c->Position().x, 0, 1e-5);
  EXPECT_NEAR(c->Rotation(), 90, 1e-5);
}

}  // namespace
}  // namespace ink
