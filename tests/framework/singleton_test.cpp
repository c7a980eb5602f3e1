// Singleton<T>: registration, duplicates, on-demand creation and surviving scene loads.

#include "framework/singleton.h"

#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace ink {
namespace {

class Solo : public Singleton<Solo> {
  INK_OBJECT(Solo, Component)
 public:
  int extendedCreations = 0;

 protected:
  void OnCreated() override {
    // Registration and the duplicate check happen in the base hook, so an override that skips this
    // call would leave the object unregistered.
    Singleton<Solo>::OnCreated();
    ++extendedCreations;  // runs even on a duplicate about to be destroyed
  }
};

// Asks for the singleton inside its own creation hook and keeps the answer, which lets a test see
// what was found that early.
class Asker : public Component {
 public:
  Solo* seen = nullptr;
  void OnCreated() override { seen = Singleton<Solo>::Instance(); }
};

}  // namespace

INK_TYPE(Solo, Component) {}

namespace {

using SingletonTest = test::WorldTest;

TEST_F(SingletonTest, FirstCreatedIsRegisteredAndALaterDuplicateDestroysItsObject) {
  SceneObject* a = world->CreateObject("A");
  SceneObject* b = world->CreateObject("B");
  Solo* first = a->AddComponent<Solo>();
  Solo* second = b->AddComponent<Solo>();
  // A Ref turns false once its target is gone, so it can be tested after the frame, when the plain
  // pointer b no longer may be used.
  Ref<SceneObject> bRef = b;
  EXPECT_EQ(Solo::Instance(), first);
  EXPECT_EQ(second->extendedCreations, 1);
  EXPECT_TRUE(bRef) << "destroyed at the end of the frame, not at once";
  Frames(1);
  EXPECT_FALSE(bRef);
  EXPECT_EQ(Solo::Instance(), first);
}

TEST_F(SingletonTest, InstanceCreatesAnAutoCreatedRootThatSurvivesSceneLoads) {
  // HasInstance and Current only look, while Instance creates when nothing is found. The two looks
  // must therefore come first.
  EXPECT_FALSE(Solo::HasInstance());
  EXPECT_EQ(Solo::Current(), nullptr);
  Solo* s = Solo::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Object().Name(), "Solo_AutoCreated");
  EXPECT_EQ(Solo::Instance(), s);
  world->LoadScene("Other", [](World&) {});
  // Current is asked here because Instance would make a replacement if the first one had been
  // lost.
  EXPECT_EQ(Solo::Current(), s);
  EXPECT_TRUE(world->IsPersistent(&s->Object()));
}

// The singleton goes with its parent's scene, and the load also clears the registration. The next
// Instance call then builds a new root object instead of returning a dangling pointer.
TEST_F(SingletonTest, OneUnderAParentRegistersButDoesNotSurviveASceneLoad) {
  SceneObject* parent = world->CreateObject("Parent");
  SceneObject* child = world->CreateObject("Child", parent);
  Solo* s = child->AddComponent<Solo>();
  EXPECT_EQ(Solo::Instance(), s);
  world->LoadScene("Other", [](World&) {});
  EXPECT_FALSE(Solo::HasInstance());
  Solo* fresh = Solo::Instance();
  EXPECT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Object().Name(), "Solo_AutoCreated");
}

TEST_F(SingletonTest, FoundBeforeItsOwnHookItIsRegisteredButNotKeptAcrossLoads) {
  // Both objects exist before any hook runs, as in a scene load; the asker's hook runs first.
  SceneObject* askerObj;
  SceneObject* soloObj;
  {
    // Creation hooks are held back while this object lives. The block must end before the
    // FinishLoad calls, which then run the hooks in the order chosen by the test.
    World::SilentLoad silent(*world);
    askerObj = world->CreateObject("Asker");
    soloObj = world->CreateObject("Solo");
    askerObj->AddComponent<Asker>();
    soloObj->AddComponent<Solo>();
  }
  world->FinishLoad(*askerObj);
  world->FinishLoad(*soloObj);
  Solo* s = soloObj->GetComponent<Solo>();
  EXPECT_EQ(askerObj->GetComponent<Asker>()->seen, s);
  EXPECT_EQ(Solo::Instance(), s);
  // The object is a root, yet it does not persist: the asker's search had already registered it
  // when its own hook ran.
  EXPECT_FALSE(world->IsPersistent(soloObj));
}

TEST_F(SingletonTest, OutsidePlayModeNothingRegistersOrIsDestroyed) {
  // This must be set before the components are added, since their creation hooks run within
  // AddComponent.
  world->isPlaying = false;
  SceneObject* a = world->CreateObject("A");
  SceneObject* b = world->CreateObject("B");
  a->AddComponent<Solo>();
  b->AddComponent<Solo>();
  Ref<SceneObject> bRef = b;
  Frames(1);
  EXPECT_FALSE(Solo::HasInstance());
  EXPECT_TRUE(bRef);
}

}  // namespace
}  // namespace ink
