/*
 * Checks which contact and overlap hooks objects receive from the physics step, how often, and
 * with what data. Most tests put a HookRecorder on both sides of a pair, run the world for a while
 * and compare the recorded calls. Others use small components that act inside a hook, by
 * deactivating their object, pushing a body or throwing, to show that dispatch copes with changes
 * made while it is running. A step lasts 0.02 s, so the run times translate directly into numbers
 * of Stay calls.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "physics_fixture.h"

namespace ink::test {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, BeginStayEndReachBothObjectsWithNormalsAwayFromTheOther) {
  SceneObject* ground = Ground();
  SceneObject* ball = Ball({0, 1.5f});
  auto* onGround = ground->AddComponent<HookRecorder>();
  auto* onBall = ball->AddComponent<HookRecorder>();
  // The ball has 1 unit to fall, which takes about 0.45 s, so the rest of the time is spent
  // touching.
  Run(1.5f);
  // Asserted before First is used, since there would be no record to point at otherwise.
  ASSERT_EQ(onBall->Count("ContactBegin"), 1);
  ASSERT_EQ(onGround->Count("ContactBegin"), 1);
  const auto* b = onBall->First("ContactBegin");
  const auto* g = onGround->First("ContactBegin");
  EXPECT_EQ(b->other, ground);
  EXPECT_EQ(g->other, ball);
  EXPECT_NEAR(b->normal.y, 1.0f, 1e-4f) << "the ball's normal points up, away from the ground";
  EXPECT_NEAR(g->normal.y, -1.0f, 1e-4f) << "the ground's normal points down, away from the ball";
  EXPECT_GE(b->points, 1u);
  int stays = onBall->Count("ContactStay");
  EXPECT_GT(stays, 10);
  EXPECT_EQ(onGround->Count("ContactStay"), stays);
  // 0.2 s is ten steps of 0.02 s, which gives exactly ten more Stay calls.
  Run(0.2f);
  EXPECT_EQ(onBall->Count("ContactStay"), stays + 10) << "one Stay per step while touching";
  EXPECT_EQ(onBall->Count("ContactEnd"), 0);

  // Without gravity the lifted ball stays up, so no second contact can begin and blur the counts.
  Body(ball)->SetGravityScale(0);
  ball->SetPosition({0, 5});
  Run(0.1f);
  EXPECT_EQ(onBall->Count("ContactEnd"), 1);
  EXPECT_EQ(onGround->Count("ContactEnd"), 1);
  // The step that reports the end must not report a Stay for the same pair as well.
  EXPECT_EQ(onBall->Count("ContactStay"), stays + 10);
  EXPECT_EQ(onBall->Count("OverlapBegin"), 0) << "solid pairs never get overlap hooks";
}

TEST_F(Contacts, ReportCarriesTheOtherBodyColliderAndRelativeVelocity) {
  struct Probe : Component {
    Contact2D seen;
    bool got = false;
    void OnContactBegin2D(const Contact2D& c) override {
      // Keeps only the first contact; a small bounce could begin another one with a much lower
      // speed.
      if (!got) seen = c, got = true;
    }
  };
  SceneObject* ground = Ground();
  SceneObject* ball = Ball({0, 2});
  auto* probe = ground->AddComponent<Probe>();
  Run(1.5f);
  ASSERT_TRUE(probe->got);
  EXPECT_EQ(probe->seen.otherBody, Body(ball));
  EXPECT_EQ(probe->seen.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_EQ(probe->seen.collider, ground->GetComponent<Collider2D>());
  // Falling 1.5 units gives about sqrt(2 * 9.81 * 1.5) = 5.4 units/s. The value is the ground's
  // velocity minus the ball's, 0 - (-5.4), hence positive. It has to be taken before the collision
  // is solved, as the ball is nearly at rest afterwards.
  EXPECT_GT(probe->seen.relativeVelocity.y, 3.0f)
      << "the ground's view: itself minus the ball falling at the moment of impact";
}

// The cart has a body but no collider, and the wheel has a collider but no body. One contact
// therefore has two listeners on this side, and both must hear it exactly once.
TEST_F(Contacts, ChildColliderReportsToItsObjectAndToItsBodysObject) {
  SceneObject* ground = Ground();
  SceneObject* cart = Object("Cart", {0, 2});
  cart->AddComponent<Rigidbody2D>();
  SceneObject* wheel = world->CreateObject("Wheel", cart);
  wheel->SetLocalPosition({0.5f, 0});
  wheel->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  auto* onCart = cart->AddComponent<HookRecorder>();
  auto* onWheel = wheel->AddComponent<HookRecorder>();
  auto* onGround = ground->AddComponent<HookRecorder>();
  Run(1.5f);
  EXPECT_EQ(onCart->Count("ContactBegin"), 1);
  EXPECT_EQ(onWheel->Count("ContactBegin"), 1);
  ASSERT_EQ(onGround->Count("ContactBegin"), 1);
  EXPECT_EQ(onGround->First("ContactBegin")->other, cart) << "the other side is the body's object";
  EXPECT_NEAR(wheel->Position().y, 0.25f, 0.02f);
}

// The ball covers 2 * 2 = 4 units, from x = -2 to x = 2, so it enters the box, crosses it and
// leaves again within the run. Its unchanged speed shows that the overlap did not push it. The
// target has no rigidbody, so a bare collider must get the hooks too.
TEST_F(Contacts, TriggersOverlapWithoutPushing) {
  physics->SetGravity({0, 0});
  SceneObject* target = Object("Target", {0, 0});
  target->AddComponent<BoxCollider2D>();
  auto* onTarget = target->AddComponent<HookRecorder>();
  SceneObject* wind = Ball({-2, 0}, 0.1f);
  wind->GetComponent<Collider2D>()->SetIsTrigger(true);
  Body(wind)->SetVelocity({2, 0});
  auto* onWind = wind->AddComponent<HookRecorder>();
  Run(2);
  for (HookRecorder* r : {onTarget, onWind}) {
    EXPECT_EQ(r->Count("OverlapBegin"), 1);
    EXPECT_GT(r->Count("OverlapStay"), 10);
    EXPECT_EQ(r->Count("OverlapEnd"), 1);
    EXPECT_EQ(r->Count("ContactBegin"), 0);
  }
  EXPECT_EQ(onWind->First("OverlapBegin")->other, target);
  EXPECT_NEAR(Body(wind)->Velocity().x, 2.0f, 1e-5f);
}

TEST_F(Contacts, CollisionMatrixFiltersContactsAndLayerChangesApplyAtOnce) {
  physics->SetLayersCollide(3, 4, false);
  // Set as (3, 4) and read as (4, 3), because the setting holds for the pair in either order.
  EXPECT_FALSE(physics->LayersCollide(4, 3));
  Ground({0, -0.5f}, {20, 1}, 4);
  SceneObject* through = Ball({-3, 1}, 0.5f, 3);
  // Layer 5 still collides with the ground, which shows that only the chosen pair was switched
  // off.
  SceneObject* resting = Ball({3, 1}, 0.5f, 5);
  auto* onThrough = through->AddComponent<HookRecorder>();
  Run(1.5f);
  EXPECT_LT(through->Position().y, -2.0f) << "layers 3 and 4 do not collide";
  EXPECT_TRUE(onThrough->calls.empty());
  EXPECT_NEAR(resting->Position().y, 0.5f, 0.02f);
  resting->SetLayer(3);  // as a bee moving itself to another layer
  Run(1);
  // The ball was already resting in a contact made under its old layer, so the change has to drop
  // that contact, not just keep new ones from forming.
  EXPECT_LT(resting->Position().y, -1.0f);
  physics->SetLayersCollide(3, 4, true);
  SceneObject* again = Ball({0, 1}, 0.5f, 3);
  Run(1.5f);
  EXPECT_NEAR(again->Position().y, 0.5f, 0.02f);
}

TEST_F(Contacts, DestroyedObjectsGetNoMoreHooksAndDeactivatedOnesEndTheirPairs) {
  struct Counter : Component {
    // Points to a variable of the test, because the component is destroyed with its object while
    // the count is still needed afterwards.
    int* stays = nullptr;
    void OnContactStay2D(const Contact2D&) override { ++*stays; }
  };
  SceneObject* ground = Ground();
  auto* onGround = ground->AddComponent<HookRecorder>();
  SceneObject* a = Ball({-3, 0.5f});
  SceneObject* b = Ball({3, 0.5f});
  int aStays = 0;
  a->AddComponent<Counter>()->stays = &aStays;
  Run(0.2f);
  ASSERT_EQ(onGround->Count("ContactBegin"), 2);
  ASSERT_GT(aStays, 0);
  int before = aStays;
  world->Destroy(a);  // goes at the end of the next frame, which holds three steps
  // Two ways to leave at once: `a` is only marked and still exists during the coming steps, while
  // `b` is out of the simulation right away. The ground hears an end for `b` alone.
  b->SetActive(false);
  world->Frame(0.06f);
  EXPECT_EQ(aStays, before) << "an object being destroyed gets no hooks";
  Run(0.2f);
  EXPECT_EQ(onGround->Count("ContactEnd"), 1) << "b's pair ends; a's is dropped with it";
  EXPECT_EQ(onGround->First("ContactEnd")->other, b);
}

// The particle turns itself off inside the first overlap hook. Dispatch must notice this before it
// goes on to the object's next component, while the impulse given to the other body in the same
// hook must still count.
TEST_F(Contacts, HookThatDeactivatesItsObjectStopsItsHooksAndImpulsesReachTheOther) {
  struct Wind : Component {
    int hits = 0;
    void OnOverlapBegin2D(Collider2D* other) override {
      ++hits;
      if (Rigidbody2D* rb = other->Object().GetComponent<Rigidbody2D>())
        rb->AddForce({0.4f, 0}, ForceMode2D::Impulse);
      Object().SetActive(false);
    }
  };
  physics->SetGravity({0, 0});
  SceneObject* enemy = Ball({0, 0});
  enemy->SetTag("Enemy");
  SceneObject* particle = Ball({-1, 0}, 0.05f);
  particle->GetComponent<Collider2D>()->SetIsTrigger(true);
  Body(particle)->SetVelocity({2, 0});
  auto* wind = particle->AddComponent<Wind>();
  // Added after Wind, so it is next in line for the same event; the other way round it would
  // record the overlap before the object went inactive.
  auto* onParticle = particle->AddComponent<HookRecorder>();
  Run(1);
  EXPECT_EQ(wind->hits, 1);
  EXPECT_EQ(onParticle->Count("OverlapBegin"), 0) << "its object went inactive in the hook";
  EXPECT_NEAR(Body(enemy)->Velocity().x, 0.4f, 1e-4f);
}

TEST_F(Contacts, BeeFlyingByMovesIsKnockedBackAlongTheNormal) {
  // As the game's bees do: moved toward a target every step, knocked back by a "Line".
  struct Bee : Component {
    Vec2 target{0, -3};
    int knocks = 0, quiet = 0;
    Vec2 normal;
    void OnPhysicsStep() override {
      auto* rb = Object().GetComponent<Rigidbody2D>();
      // Counts down the pause after a knock. From 10, nine steps return here and let the knock's
      // velocity carry the bee; the tenth brings the count to 0 and moves again. Without the pause
      // the next MovePosition would take the place of the knockback.
      if (quiet > 0 && --quiet > 0) return;
      // Moves 2 * 0.02 = 0.04 units per step towards the target, a speed of 2 units/s.
      rb->MovePosition(rb->Position() + (target - rb->Position()).Normalized() * 2 * 0.02f);
    }
    void OnContactBegin2D(const Contact2D& c) override {
      if (c.otherObject->Tag() != "Line") return;
      ++knocks;
      normal = c.normal;
      Object().GetComponent<Rigidbody2D>()->SetVelocity(c.normal * 6);
      quiet = 10;
    }
  };
  physics->SetGravity({0, 0});
  SceneObject* line = Object("Line", {0, 0});
  line->SetTag("Line");
  auto* lineBody = line->AddComponent<Rigidbody2D>();
  lineBody->SetMass(50);
  auto* edge = line->AddComponent<EdgeCollider2D>();
  edge->SetPoints({{-2, 0}, {0, 0.1f}, {2, 0}});
  edge->SetEdgeRadius(0.1f);
  SceneObject* beeObject = Ball({0.3f, 2}, 0.2f);
  auto* bee = beeObject->AddComponent<Bee>();
  // The bee starts about 1.6 units from touching, roughly 40 steps of 0.04, so 60 steps are
  // enough. The loop stops at the first knock so that the checks see the bee just after it.
  for (int i = 0; i < 60 && bee->knocks == 0; ++i) Run(0.02f);
  ASSERT_EQ(bee->knocks, 1);
  EXPECT_GT(bee->normal.y, 0.9f) << "away from the line, back up towards where the bee came from";
  // Five steps, which is still within the pause, so the velocity read next is the knockback's and
  // not that of a move.
  Run(0.1f);
  EXPECT_GT(Body(beeObject)->Velocity().y, 5.0f);
  EXPECT_GT(beeObject->Position().y, 0.4f) << "never through the stroke";
}

// Each SetPoints call hands over the whole edge again, yet the segment under the ball does not
// change, so its contact must carry on without an End and a new Begin.
TEST_F(Contacts, GrowingStrokeKeepsItsContactInsteadOfRestartingIt) {
  SceneObject* line = Object("Line", {0, 0});
  line->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  auto* edge = line->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(0.1f);
  std::vector<Vec2> points{{-1, 0}, {-0.8f, 0}};
  edge->SetPoints(points);
  // The ball's radius of 0.5 plus the edge's 0.1 puts its centre at 0.6, so it starts out just
  // touching.
  SceneObject* ball = Ball({-0.9f, 0.6f});
  auto* onBall = ball->AddComponent<HookRecorder>();
  Run(0.5f);
  ASSERT_EQ(onBall->Count("ContactBegin"), 1);
  for (int i = 0; i < 30; ++i) {  // one point a frame, as the drawer does
    points.push_back({points.back().x + 0.1f, 0});
    edge->SetPoints(points);
    // The nearest added circle is at x = -0.7. Its distance from the ball's centre is sqrt(0.2 *
    // 0.2 + 0.6 * 0.6) = 0.63, more than the 0.6 at which they touch, so the new circles begin no
    // contacts of their own.
    auto* circle = line->AddComponent<CircleCollider2D>();
    circle->SetOffset(points.back());
    circle->SetRadius(0.1f);
    Run(0.02f);
  }
  EXPECT_EQ(onBall->Count("ContactBegin"), 1);
  EXPECT_EQ(onBall->Count("ContactEnd"), 0);
  EXPECT_NEAR(ball->Position().y, 0.6f, 0.02f);
}

/// One hook that fails, and the ground kind (solid or trigger) whose pairs reach it.
struct FailingHookCase {
  std::string hook;      // as the log names it
  std::string recorded;  // as HookRecorder names it
  bool trigger = false;
};

void PrintTo(const FailingHookCase& c, std::ostream* os) {
  *os << c.hook;
}

/// Throws from the one hook named by `hook`, the first time it is called.
class FailsOnce : public Component {
 public:
  // Must equal the full name of a hook below; with any other text the component never throws.
  std::string hook;
  void OnContactBegin2D(const Contact2D&) override { Fail("OnContactBegin2D"); }
  void OnContactStay2D(const Contact2D&) override { Fail("OnContactStay2D"); }
  void OnContactEnd2D(const Contact2D&) override { Fail("OnContactEnd2D"); }
  void OnOverlapBegin2D(Collider2D*) override { Fail("OnOverlapBegin2D"); }
  void OnOverlapStay2D(Collider2D*) override { Fail("OnOverlapStay2D"); }
  void OnOverlapEnd2D(Collider2D*) override { Fail("OnOverlapEnd2D"); }

 private:
  void Fail(const char* called) {
    // The hook name is a std::string, so this compares the text and not the pointers.
    if (called != hook || failed_) return;
    // Set before the throw, since nothing after it runs. Later calls then return quietly, which is
    // what limits the log to one error.
    failed_ = true;
    throw std::runtime_error("the hook broke");
  }
  bool failed_ = false;
};

class FailingHook : public PhysicsTest, public testing::WithParamInterface<FailingHookCase> {};

// The throwing component comes before the recorder on the ground, so the recorder hears the
// failing event only if dispatch goes on past the exception. The ball's recorder shows the same
// for the other side, and the Stay and End counts show it for later steps.
TEST_P(FailingHook, IsLoggedInOneLineAndEveryOtherListenerAndStepStillHearsTheirHooks) {
  const FailingHookCase& c = GetParam();
  // The ground's collider is made first, so its side of each pair hears of it first.
  SceneObject* ground = Ground();
  ground->GetComponent<Collider2D>()->SetIsTrigger(c.trigger);
  ground->AddComponent<FailsOnce>()->hook = c.hook;
  auto* onGround = ground->AddComponent<HookRecorder>();
  SceneObject* ball = Ball({0, 1.5f});
  auto* onBall = ball->AddComponent<HookRecorder>();
  Run(1.5f);  // a solid ground holds the ball; a trigger lets it fall through
  // Lifting the ball ends a solid contact, while a trigger's overlap has already ended on the way
  // through. Without gravity the ball cannot come back and begin a second pair.
  Body(ball)->SetGravityScale(0);
  ball->SetPosition({0, 5});
  Run(0.1f);

  std::string kind = c.trigger ? "Overlap" : "Contact";
  for (HookRecorder* r : {onGround, onBall}) {
    SCOPED_TRACE(&r->Object() == ground ? "ground" : "ball");
    EXPECT_EQ(r->Count(kind + "Begin"), 1);
    EXPECT_GT(r->Count(kind + "Stay"), 1);
    EXPECT_EQ(r->Count(kind + "End"), 1);
  }
  EXPECT_EQ(onGround->Count(c.recorded), onBall->Count(c.recorded))
      << "the failing call's own event still reaches the rest of its object and the other side";
  // The failing component has no type name of its own in the log, so the expected line calls it
  // "Component".
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Has(LogLevel::Error, c.hook + " of Component on Ground failed: the hook broke"))
      << (log.Lines().empty() ? "" : log.Lines().back().text);
}

// The trigger flag must fit the hook: a trigger ground produces only overlap hooks and a solid one
// only contact hooks, so a wrong flag would leave the hook uncalled and the expected error
// missing.
INSTANTIATE_TEST_SUITE_P(Hooks, FailingHook,
                         testing::Values(FailingHookCase{"OnContactBegin2D", "ContactBegin", false},
                                         FailingHookCase{"OnContactStay2D", "ContactStay", false},
                                         FailingHookCase{"OnContactEnd2D", "ContactEnd", false},
                                         FailingHookCase{"OnOverlapBegin2D", "OverlapBegin", true},
                                         FailingHookCase{"OnOverlapStay2D", "OverlapStay", true},
                                         FailingHookCase{"OnOverlapEnd2D", "OverlapEnd", true}),
                         [](const testing::TestParamInfo<FailingHookCase>& info) {
                           // Hook names are made of letters and digits only and differ from case
                           // to case, as gtest requires of test names.
                           return info.param.hook;
                         });

}  // namespace
}  // namespace ink::test
