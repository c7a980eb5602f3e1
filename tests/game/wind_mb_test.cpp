// What one wind particle does to what it flies into, through real physics steps with the shipped
// particle template: a character, the stroke while it is drawn and after its release, a bee, and
// an untagged wall. Each particle flies from (0.9, 1.2) through the origin at 2 units a second.

#include "game/wind_mb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/pool_system.h"
#include "game/line.h"
#include "game/lines_drawer.h"
#include "gameplay_fixture.h"

namespace ink {
namespace {

const Vec2 kFrom{0.9f, 1.2f};
const Vec2 kFlight{-0.6f, -0.8f};  // the particle's direction, speed 2
constexpr float kSpeed = 2.0f;

class WindHitTest;

struct WindHitCase {
  std::string name;
  /// Builds what the particle flies into, centred on the origin; returns its object.
  std::function<SceneObject*(WindHitTest&)> build;
  bool vanishes;
  bool pushed;  // its body gains the push (it is dynamic)
  bool holdStroke = false;
};

void PrintTo(const WindHitCase& c, std::ostream* os) {
  *os << c.name;
}

class WindHitTest : public test::GameplayTest, public testing::WithParamInterface<WindHitCase> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    LoadTemplateFile("wind", "templates/wind.json");
    BuildScene();
    physics->SetGravity({0, 0});
  }

 public:
  SceneObject* Disc(const std::string& tag, RigidbodyType2D type, float radius, float mass) {
    SceneObject* o = world->CreateObject(tag + " target");
    o->SetTag(tag);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    rb->SetMass(mass);
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
  }
  /// A vertical stroke through the origin, drawn with the pointer and still held.
  SceneObject* DrawStroke() {
    Press({0, -0.6f});
    for (int i = 1; i <= 6; ++i) Hold({0, -0.6f + 0.2f * static_cast<float>(i)});
    Line* line = LinesDrawer::Current()->CurrentLine();
    return line ? &line->Object() : nullptr;
  }
  SceneObject* ReleasedStroke() {
    SceneObject* o = DrawStroke();
    Release({0, 0.6f});
    return o;
  }
  SceneObject* Wall() { return Box("Wall", {0, 0}, {0.2f, 2}, 0); }
};

TEST_P(WindHitTest, ParticleFlyingIntoIt) {
  const WindHitCase& c = GetParam();
  SceneObject* target = c.build(*this);
  ASSERT_NE(target, nullptr);
  Rigidbody2D* body = target->GetComponent<Rigidbody2D>();
  Vec2 before = body ? body->Velocity() : Vec2{};
  WindMB* wind = game->windPool->Get();
  wind->Object().SetPosition(kFrom);
  wind->rb->SetVelocity(kFlight * kSpeed);
  for (int frame = 0; frame < 90; ++frame) c.holdStroke ? Hold({0, 0.6f}) : Frames(1);

  EXPECT_EQ(!wind->Object().ActiveSelf(), c.vanishes);
  if (!c.vanishes) {  // flew on: 1.5 s of flight, well past the target
    Vec2 at = wind->Object().Position().xy();
    EXPECT_NEAR(at.x, kFrom.x + 3.0f * kFlight.x, 0.05f);
    EXPECT_NEAR(at.y, kFrom.y + 3.0f * kFlight.y, 0.05f);
  }
  if (!body) return;
  // One impulse of 0.4 along the flight, or none for a body that nothing pushes.
  Vec2 gained = body->Velocity() - before;
  Vec2 expected = c.pushed ? kFlight * (WindMB::kForce / body->Mass()) : Vec2{};
  EXPECT_NEAR(gained.x, expected.x, 1e-4f);
  EXPECT_NEAR(gained.y, expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindHitTest,
    testing::Values(WindHitCase{"StaticPlayerCharacter",
                                [](WindHitTest& t) {
                                  return t.Disc("Player", RigidbodyType2D::Static, 0.38f, 1);
                                },
                                true, false},
                    WindHitCase{"KinematicLineBeingDrawn",
                                [](WindHitTest& t) { return t.DrawStroke(); }, true, false, true},
                    WindHitCase{"DynamicLineAfterRelease",
                                [](WindHitTest& t) { return t.ReleasedStroke(); }, true, true},
                    WindHitCase{"DynamicEnemyBee",
                                [](WindHitTest& t) {
                                  return t.Disc("Enemy", RigidbodyType2D::Dynamic, 0.17f, 0.3f);
                                },
                                true, true},
                    WindHitCase{"UntaggedStaticWall", [](WindHitTest& t) { return t.Wall(); },
                                false, false}),
    [](const testing::TestParamInfo<WindHitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ink
