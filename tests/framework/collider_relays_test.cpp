// Collider relays fire for their phase and their exact tag, with the other object.

#include "framework/events/collider_relays.h"

#include <gtest/gtest.h>

#include "engine/data/data_loader.h"
#include "engine/physics/collider_2d.h"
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

// Registers Hit under its text name. The JSON in MakeRelay names the component and method as
// strings, so both must match what is registered here.
INK_TYPE(HitRecorder, Component) {
  b.Method("Hit", &HitRecorder::Hit);
}

namespace {

class ColliderRelaysTest : public test::WorldTest {
 protected:
  /// A relay of `type` watching `tag` at `phase`, wired to the recorder.
  template <class Relay>
  Relay* MakeRelay(const std::string& type, const std::string& phase, const std::string& tag) {
    // Numbering keeps the names apart when a test makes two relays: the first is "relay1", the
    // second "relay2". FindByPath below then finds the relay just built and not an earlier one.
    std::string name = "relay" + std::to_string(++count);
    // The event names its receiver by the path "/Recorder", an object SetUp has made before any
    // test body runs.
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
  // The hooks are called directly with a hand-made contact, so no physics step is involved and the
  // phase is exactly the one named.
  relay->OnContactBegin2D(ContactWithBee());
  EXPECT_TRUE(recorder->hits.empty());
  relay->OnContactEnd2D(ContactWithBee());
  EXPECT_EQ(recorder->hits, (std::vector<SceneObject*>{bee}));
}

TEST_F(ColliderRelaysTest, TagsCompareWithLetterCaseAndOnlyTheChosenPhaseFires) {
  auto* lower = MakeRelay<TriggerRelay2D>("TriggerRelay2D", "Enter", "enemy");
  // The phase is right here and the tag differs in one letter's case, so only the tag comparison
  // can hold the event back.
  lower->OnOverlapBegin2D(collider);
  EXPECT_TRUE(recorder->hits.empty());
  auto* exact = MakeRelay<TriggerRelay2D>("TriggerRelay2D", "Enter", "Enemy");
  exact->OnOverlapStay2D(collider);
  EXPECT_TRUE(recorder->hits.empty()) << "a Stay is not an Enter";
  exact->OnOverlapBegin2D(collider);
  // Both relays share the recorder. A single entry therefore also shows that the lower-case relay
  // added nothing.
  EXPECT_EQ(recorder->hits, (std::vector<SceneObject*>{bee}));
}

}  // namespace
}  // namespace ink
