// Collider relays fire for their phase and their exact tag, with the other object; the 3D ones
// through real contacts.

#include "framework/events/collider_relays.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/data/data_loader.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_world_3d.h"
#include "engine/physics3d/rigidbody.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

/// Receives the relays' events, wired in data as they are in the game.
class HitRecorder : public Component {
  INK_OBJECT(HitRecorder, Component)
 public:
  std::vector<SceneObject*> hits;
  void Hit(SceneObject* other) { hits.push_back(other); }
};

}  // namespace

// Makes Hit reachable by name for the "onEvent" entries in the scene texts, both in MakeRelay and
// in the 3D scene below.
INK_TYPE(HitRecorder, Component) {
  b.Method("Hit", &HitRecorder::Hit);
}

namespace {

// Holds what a relay test needs: a recorder that collects the reported objects, and an object
// tagged "Enemy" with a collider to stand for the other side. The 3D tests build on it for the
// recorder and add their own bodies.
class ColliderRelaysTest : public test::WorldTest {
 protected:
  /// A relay of `type` watching `tag` at `phase`, wired to the recorder.
  template <class Relay>
  Relay* MakeRelay(const std::string& type, const std::string& phase, const std::string& tag) {
    // The counter gives each relay of a test a path of its own, which the lookup after the build
    // depends on.
    std::string name = "relay" + std::to_string(++count);
    DataLoader::BuildSceneText(
        *world,
        R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": ")" + type +
            R"(", "collidedType": ")" + phase + R"(", "tagToCheck": ")" + tag + R"(",
        "onEvent": [{"object": "/Recorder", "component": "HitRecorder", "method": "Hit"}]}]}]})",
        "relay.json");
    return world->FindByPath("/" + name)->GetComponent<Relay>();
  }
  void SetUp() override {
    WorldTest::SetUp();
    recorder = world->CreateObject("Recorder")->AddComponent<HitRecorder>();
    bee = world->CreateObject("bee");
    bee->SetTag("Enemy");
    collider = bee->AddComponent<CircleCollider2D>();
  }
  // Fills in the other side only, its object and its collider. The remaining fields keep their
  // defaults.
  Contact2D ContactWithBee() const {
    Contact2D c;
    c.otherObject = bee;
    c.otherCollider = collider;
    return c;
  }
  HitRecorder* recorder = nullptr;
  SceneObject* bee = nullptr;
  CircleCollider2D* collider = nullptr;
  int count = 0;
};

TEST_F(ColliderRelaysTest, ExitRelayIgnoresTheBeginningAndFiresAtTheEnd) {
  auto* relay = MakeRelay<CollisionRelay2D>("CollisionRelay2D", "Exit", "Enemy");
  // The tag matches, so an empty list after this call comes from the phase alone.
  relay->OnContactBegin2D(ContactWithBee());
  EXPECT_TRUE(recorder->hits.empty());
  relay->OnContactEnd2D(ContactWithBee());
  EXPECT_EQ(recorder->hits, (std::vector<SceneObject*>{bee}));
}

TEST_F(ColliderRelaysTest, TagsCompareWithLetterCaseAndOnlyTheChosenPhaseFires) {
  auto* lower = MakeRelay<TriggerRelay2D>("TriggerRelay2D", "Enter", "enemy");
  lower->OnOverlapBegin2D(collider);
  EXPECT_TRUE(recorder->hits.empty());
  // This relay differs from the first only in the tag's capital letter. It stays quiet on Stay and
  // then fires on Enter, which shows that it is wired properly.
  auto* exact = MakeRelay<TriggerRelay2D>("TriggerRelay2D", "Enter", "Enemy");
  exact->OnOverlapStay2D(collider);
  EXPECT_TRUE(recorder->hits.empty()) << "a Stay is not an Enter";
  exact->OnOverlapBegin2D(collider);
  EXPECT_EQ(recorder->hits, (std::vector<SceneObject*>{bee}));
}

// The 3D relays, through real contacts: a crate (its collider on a child "Shell" tagged
// "Enemy") falls onto a floor carrying a CollisionRelay and is lifted off again; a ball (its
// collider on a child "Core" tagged "Enemy") flies through a gate carrying a TriggerRelay.
enum class Relay3D { Collision, Trigger };

// One run of the 3D scene. `phase` and `tag` are pasted as they stand into the scene text, and
// `fires` says whether the relay should report anything over the whole run, separation included.
struct Relay3DCase {
  const char* name;
  Relay3D relay;
  const char* phase;
  const char* tag;
  bool fires;
};

void PrintTo(const Relay3DCase& c, std::ostream* os) {
  *os << c.name;
}

class Relays3D : public ColliderRelaysTest, public ::testing::WithParamInterface<Relay3DCase> {
 protected:
  // The base must run first, because the physics world is built on the `world` it sets up.
  void SetUp() override {
    ColliderRelaysTest::SetUp();
    physics = std::make_unique<PhysicsWorld3D>(*world);
  }
  // The reverse order of SetUp: the physics world refers to `world`, so it goes before the base
  // takes the fixture down.
  void TearDown() override {
    physics.reset();
    ColliderRelaysTest::TearDown();
  }
  // Advances n frames of 0.02 seconds, so 100 steps are two seconds of motion. The distances in
  // the test are reckoned with this step.
  void Steps(int n) { Frames(n, 0.02f); }
  std::unique_ptr<PhysicsWorld3D> physics;
};

TEST_P(Relays3D, FireForTheirPhaseAndExactTagWithTheOtherObject) {
  const Relay3DCase& c = GetParam();
  bool collision = c.relay == Relay3D::Collision;
  std::string relay = collision ? "CollisionRelay" : "TriggerRelay";
  DataLoader::BuildSceneText(*world,
                             R"({"objects": [
    {"name": "Floor", "components": [{"type": "BoxCollider", "size": [10, 1, 10]},
      {"type": ")" + relay + R"(", "collidedType": ")" +
                                 c.phase + R"(", "tagToCheck": ")" + c.tag + R"(",
       "onEvent": [{"object": "/Recorder", "component": "HitRecorder", "method": "Hit"}]}]},
    {"name": "Mover", "position": )" +
                                 (collision ? "[0, 2, 0]" : "[-7, 0, 0]") +
                                 R"(, "components": [{"type": "Rigidbody",
        "useGravity": )" + (collision ? "true" : "false") +
                                 R"(, "velocity": )" + (collision ? "[0, 0, 0]" : "[5, 0, 0]") +
                                 R"(}],
     "children": [{"name": "Part", "tag": "Enemy", "components": [)" +
                                 (collision ? R"({"type": "BoxCollider"})"
                                            : R"({"type": "SphereCollider", "radius": 0.25})") +
                                 R"(]}]}]})",
                             "relays3d.json");
  SceneObject* floor = world->FindByPath("/Floor");
  // The scene text builds a plain box in both cases. It becomes a trigger here, before the first
  // step, so that the ball passes through it and is not stopped.
  if (!collision) floor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  SceneObject* mover = world->FindByPath("/Mover");
  // The contact reports the other body's object; the overlap the other collider's object.
  SceneObject* expected = collision ? mover : world->FindByPath("/Mover/Part");
  // After 30 steps the ball has gone 30 * 0.02 * 5 = 3 units, from -7 to -4, which is inside the
  // gate. The falling body gets two seconds to land.
  Steps(collision ? 100 : 30);  // landed and resting / inside the gate (from -5 to 5)
  // A copy, since the recorder goes on collecting. It keeps the hits from before the separation
  // apart from those after it.
  std::vector<SceneObject*> whileTogether = recorder->hits;
  if (collision) {
    // Without gravity the body is not pulled back towards the floor during the two steps in which
    // the end of the contact is reported.
    mover->GetComponent<Rigidbody>()->SetUseGravity(false);
    mover->SetPosition({0, 5, 0});  // lifted off
    Steps(2);
  } else {
    // Another 100 steps carry the ball 10 units further, from -4 to 6. With its radius of 0.25 it
    // is then clear of the gate's edge at 5.
    Steps(100);  // out of the gate
  }
  std::string phase = c.phase;
  // Cases with a wrong tag are checked after the separation, so silence is required at the
  // beginning, the middle and the end alike.
  if (!c.fires) {
    EXPECT_TRUE(recorder->hits.empty());
    return;
  }
  // The loop below would pass on an empty list, so the test stops here if nothing was reported.
  ASSERT_FALSE(recorder->hits.empty());
  for (SceneObject* hit : recorder->hits) EXPECT_EQ(hit, expected);
  if (phase == "Enter") {
    // The two stay together for many steps, so a single hit shows that Enter is not repeated while
    // contact lasts.
    EXPECT_EQ(recorder->hits.size(), 1u);
  }
  if (phase == "Exit") {
    EXPECT_TRUE(whileTogether.empty()) << "nothing before the separation";
    EXPECT_EQ(recorder->hits.size(), 1u);
  }
  if (phase == "Stay") {
    // Stay is the repeating phase. The exact number depends on when contact began, so only more
    // than one is asked for.
    EXPECT_GT(whileTogether.size(), 1u);
  }
}

// Each relay gets its three phases with the right tag, then one tag in another letter case and one
// different tag, both of which must stay silent.
INSTANTIATE_TEST_SUITE_P(
    Cases, Relays3D,
    ::testing::Values(
        Relay3DCase{"CollisionEnter", Relay3D::Collision, "Enter", "Enemy", true},
        Relay3DCase{"CollisionStay", Relay3D::Collision, "Stay", "Enemy", true},
        Relay3DCase{"CollisionExitOnSeparation", Relay3D::Collision, "Exit", "Enemy", true},
        Relay3DCase{"CollisionTagInOtherLetterCase", Relay3D::Collision, "Enter", "enemy", false},
        Relay3DCase{"CollisionOtherTag", Relay3D::Collision, "Stay", "Player", false},
        Relay3DCase{"TriggerEnter", Relay3D::Trigger, "Enter", "Enemy", true},
        Relay3DCase{"TriggerStay", Relay3D::Trigger, "Stay", "Enemy", true},
        Relay3DCase{"TriggerExitOnSeparation", Relay3D::Trigger, "Exit", "Enemy", true},
        Relay3DCase{"TriggerTagInOtherLetterCase", Relay3D::Trigger, "Exit", "ENEMY", false},
        Relay3DCase{"TriggerOtherTag", Relay3D::Trigger, "Enter", "Untagged", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink
