// Collider relays fire for their phase and their exact tag, with the other object.

#include "framework/events/collider_relays.h"

#include <gtest/gtest.h>

#include "engine/physics/collider_2d.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class ColliderRelaysTest : public test::WorldTest {
 protected:
  template <class Relay>
  Relay* MakeRelay(IObservableColliderWithTag::ColliderType phase, const std::string& tag) {
    SceneObject* o = world->CreateObject("relay");
    auto* r = o->AddComponent<Relay>();
    r->collidedType = phase;
    SetTag(*r, tag);
    Events(*r).AddListener([this](const Value& v) {
      hits.push_back(dynamic_cast<SceneObject*>(std::get<Ref<EngineObject>>(v).Get()));
    });
    return r;
  }
  // The tag and event are data fields; tests reach them the way the loader does.
  struct Access : IObservableColliderWithTag {
    static std::string& Tag(IObservableColliderWithTag& r) {
      return static_cast<Access&>(r).tagToCheck;
    }
    static BoundEvent& Event(IObservableColliderWithTag& r) {
      return static_cast<Access&>(r).onEvent;
    }
  };
  static void SetTag(IObservableColliderWithTag& r, const std::string& t) { Access::Tag(r) = t; }
  static BoundEvent& Events(IObservableColliderWithTag& r) { return Access::Event(r); }

  Contact2D ContactWith(SceneObject* other, Collider2D* collider) {
    Contact2D c;
    c.otherObject = other;
    c.otherCollider = collider;
    return c;
  }
  std::vector<SceneObject*> hits;
};

TEST_F(ColliderRelaysTest, ExitRelayIgnoresTheBeginningAndFiresAtTheEnd) {
  auto* relay =
      MakeRelay<CollisionRelay2D>(IObservableColliderWithTag::ColliderType::Exit, "Enemy");
  SceneObject* bee = world->CreateObject("bee");
  bee->SetTag("Enemy");
  auto* collider = bee->AddComponent<CircleCollider2D>();
  relay->OnContactBegin2D(ContactWith(bee, collider));
  EXPECT_TRUE(hits.empty());
  relay->OnContactEnd2D(ContactWith(bee, collider));
  EXPECT_EQ(hits, (std::vector<SceneObject*>{bee}));
}

TEST_F(ColliderRelaysTest, TagsCompareWithLetterCase) {
  auto* relay = MakeRelay<TriggerRelay2D>(IObservableColliderWithTag::ColliderType::Enter, "enemy");
  SceneObject* bee = world->CreateObject("bee");
  bee->SetTag("Enemy");
  auto* collider = bee->AddComponent<CircleCollider2D>();
  relay->OnOverlapBegin2D(collider);
  EXPECT_TRUE(hits.empty());
  SetTag(*relay, "Enemy");
  relay->OnOverlapStay2D(collider);
  EXPECT_TRUE(hits.empty()) << "a Stay is not an Enter";
  relay->OnOverlapBegin2D(collider);
  EXPECT_EQ(hits, (std::vector<SceneObject*>{bee}));
}

}  // namespace
}  // namespace ink
