// 3D contacts and overlaps: what each side is told, and when, with the 2D hooks' rules.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/data/data_loader.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "physics3d_fixture.h"

namespace ink::test {
namespace {

// Checks the 3D contact and overlap hooks by putting recorders on the objects of a pair, stepping
// the world and then counting and reading what they stored. A change such as disabling a collider
// is followed by a step before the counts are compared. Solid pairs are expected as contacts and
// pairs with a trigger as overlaps, and how a pair breaks up decides who hears its end. The later
// tests cover a hook that throws, the order against the 2D hooks, and refused shapes.
TEST_F(Physics3DTest, ALandingBeginsOnceStaysAndTellsEachSideTheOther) {
  SceneObject* ground = Ground();
  SceneObject* crate = Crate({0, 2, 0});
  auto* onGround = ground->AddComponent<Hook3DRecorder>();
  auto* onCrate = crate->AddComponent<Hook3DRecorder>();
  // The crate falls 1 unit in about 23 steps; the others leave room for well over ten stays.
  Steps(100);
  EXPECT_EQ(onCrate->Count("ContactBegin"), 1);
  EXPECT_EQ(onGround->Count("ContactBegin"), 1);
  EXPECT_GT(onCrate->Count("ContactStay"), 10);
  EXPECT_EQ(onCrate->Count("ContactEnd"), 0);
  EXPECT_EQ(onCrate->Count("OverlapBegin"), 0) << "solid pairs are contacts";
  // Points into the recorder's vector, which a later hook may reallocate, so it is read before any
  // further step.
  const auto* c = onCrate->First("ContactBegin");
  EXPECT_EQ(c->other, ground);
  EXPECT_EQ(c->otherCollider, ground->GetComponent<BoxCollider>());
  EXPECT_NEAR(c->normal.y, 1.0f, 1e-3f) << "away from the ground, towards the crate";
  ASSERT_FALSE(c->points.empty());
  for (Vec3 p : c->points) EXPECT_NEAR(p.y, 0.5f, 0.05f);
  const auto* g = onGround->First("ContactBegin");
  EXPECT_EQ(g->other, crate);
  EXPECT_NEAR(g->normal.y, -1.0f, 1e-3f);
}

TEST_F(Physics3DTest, ContactsReportTheOtherBodysObjectAndOverlapsTheOtherCollidersObject) {
  SceneObject* ground = Ground();
  auto* onGround = ground->AddComponent<Hook3DRecorder>();
  SceneObject* crate = world->CreateObject("Crate");
  crate->SetPosition({0, 2, 0});
  // The body sits on the parent and the collider on the child, so the two possible answers for the
  // other object differ.
  crate->AddComponent<Rigidbody>();
  SceneObject* shell = world->CreateObject("Shell", crate);
  shell->AddComponent<BoxCollider>();
  auto* onCrate = crate->AddComponent<Hook3DRecorder>();
  auto* onShell = shell->AddComponent<Hook3DRecorder>();
  Steps(100);
  ASSERT_NE(onGround->First("ContactBegin"), nullptr);
  EXPECT_EQ(onGround->First("ContactBegin")->other, crate) << "the other body's object";
  EXPECT_EQ(onGround->First("ContactBegin")->otherCollider->Object().Name(), "Shell");
  EXPECT_EQ(onShell->Count("ContactBegin"), 1) << "the collider's object hears it";
  EXPECT_EQ(onCrate->Count("ContactBegin"), 1) << "and so does its body's";

  // Turned into a trigger while touching, the pair must change its kind within one step: a contact
  // end and an overlap begin.
  ground->GetComponent<BoxCollider>()->SetIsTrigger(true);
  Steps(1);
  EXPECT_EQ(onGround->Count("ContactEnd"), 1) << "no longer a solid pair";
  ASSERT_EQ(onGround->Count("OverlapBegin"), 1);
  EXPECT_EQ(onGround->First("OverlapBegin")->other, shell) << "the other collider's object";
}

TEST_F(Physics3DTest, ASpherePassesThroughATriggerUntouchedBeginningStayingAndEnding) {
  SceneObject* gate = world->CreateObject("Gate");
  auto* box = gate->AddComponent<BoxCollider>();
  box->SetIsTrigger(true);
  auto* onGate = gate->AddComponent<Hook3DRecorder>();
  SceneObject* ball = world->CreateObject("Ball");
  ball->SetPosition({-3, 0, 0});
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  // This is 0.1 a step: the centre is within 0.75 of the gate's, half the box plus the radius,
  // from about step 23 to step 37.
  rb->SetVelocity({5, 0, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
  auto* onBall = ball->AddComponent<Hook3DRecorder>();
  Steps(30);  // 3 units: inside the gate
  EXPECT_EQ(onGate->Count("OverlapBegin"), 1);
  EXPECT_EQ(onGate->Count("OverlapEnd"), 0);
  EXPECT_GT(onGate->Count("OverlapStay"), 0);
  Steps(40);  // 4 more: well past it
  EXPECT_EQ(onGate->Count("OverlapBegin"), 1);
  EXPECT_EQ(onGate->Count("OverlapEnd"), 1);
  EXPECT_EQ(onBall->Count("OverlapEnd"), 1);
  EXPECT_EQ(onGate->First("OverlapBegin")->other, ball);
  EXPECT_EQ(onBall->First("OverlapBegin")->other, gate);
  EXPECT_EQ(onGate->Count("ContactBegin") + onBall->Count("ContactBegin"), 0);
  EXPECT_NEAR(rb->Velocity().x, 5.0f, 1e-4f) << "a trigger pushes nothing";
  EXPECT_NEAR(ball->Position().x, 4.0f, 1e-3f);
}

TEST_F(Physics3DTest, TwoShapesWithoutADynamicBodyNeverTouch) {
  SceneObject* ground = Ground();
  auto* onGround = ground->AddComponent<Hook3DRecorder>();
  // Ground, block and gate all overlap around the origin, but none has a dynamic body: two have no
  // body and one is kinematic.
  SceneObject* block = Crate({0, 0.5f, 0}, "Block");
  block->GetComponent<Rigidbody>()->SetBodyType(RigidbodyType::Kinematic);
  SceneObject* gate = world->CreateObject("Gate");
  gate->AddComponent<BoxCollider>()->SetIsTrigger(true);
  Steps(5);
  EXPECT_TRUE(onGround->calls.empty());
}

TEST_F(Physics3DTest, ADeactivatedSideHearsNothingAndTheOtherSideHearsTheEnd) {
  SceneObject* ground = Ground();
  SceneObject* crate = Crate({0, 1, 0});
  auto* onGround = ground->AddComponent<Hook3DRecorder>();
  auto* onCrate = crate->AddComponent<Hook3DRecorder>();
  Steps(20);
  ASSERT_EQ(onGround->Count("ContactBegin"), 1);
  crate->SetActive(false);
  Steps(1);
  EXPECT_EQ(onGround->Count("ContactEnd"), 1);
  EXPECT_EQ(onGround->First("ContactEnd")->other, crate);
  EXPECT_EQ(onCrate->Count("ContactEnd"), 0) << "an inactive object gets no hooks";
  crate->SetActive(true);
  Steps(2);
  EXPECT_EQ(onGround->Count("ContactBegin"), 2) << "back in the simulation, touching again";
}

TEST_F(Physics3DTest, ADisabledColliderEndsItsPairsButADisabledListenerStillHears) {
  SceneObject* ground = Ground();
  SceneObject* crate = Crate({0, 1, 0});
  auto* onCrate = crate->AddComponent<Hook3DRecorder>();
  onCrate->SetEnabled(false);
  Steps(20);
  EXPECT_EQ(onCrate->Count("ContactBegin"), 1) << "hooks reach disabled components too";
  ground->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(onCrate->Count("ContactEnd"), 1);
  // With the step before, this is 0.52 s of fall, about 1.3 units from a height of 1.
  Steps(25);
  EXPECT_LT(crate->Position().y, 0.5f) << "nothing holds it up any more";
}

TEST_F(Physics3DTest, AFailingContactHookIsLoggedAndTheOthersStillHearOfTheContact) {
  struct Failing : Component {
    void OnContactBegin(const Contact&) override { throw std::runtime_error("no landing"); }
  };
  Ground();
  SceneObject* crate = Crate({0, 1, 0});
  // Added ahead of the recorder, which must still hear of the contact when this one throws.
  crate->AddComponent<Failing>();
  auto* onCrate = crate->AddComponent<Hook3DRecorder>();
  Steps(5);
  EXPECT_EQ(onCrate->Count("ContactBegin"), 1);
  EXPECT_GT(onCrate->Count("ContactStay"), 0) << "the steps go on";
  // One error, since the failing component overrides the begin hook alone and the contact begins
  // once.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("OnContactBegin of"));
  EXPECT_TRUE(log.Contains("on Crate failed: no landing"));
}

TEST_F(Physics3DTest, ADestroyedColliderDropsItsPairsWithoutHooks) {
  SceneObject* ground = Ground();
  SceneObject* crate = Crate({0, 1, 0});
  auto* onCrate = crate->AddComponent<Hook3DRecorder>();
  Steps(20);
  ASSERT_EQ(onCrate->Count("ContactBegin"), 1);
  // Unlike disabling or deactivating, which tell the remaining side, destruction is expected to
  // drop the pair in silence; the crate's fall shows that the collider no longer holds it.
  world->Destroy(ground);
  Steps(30);
  EXPECT_EQ(onCrate->Count("ContactEnd"), 0);
  EXPECT_LT(crate->Position().y, 0.5f);
}

TEST_F(Physics3DTest, Hooks3DFollowThe2DHooksInTheSameStep) {
  // The 3D system joins after the 2D one, as the app makes them.
  physics.reset();
  PhysicsWorld physics2D(*world);
  physics = std::make_unique<PhysicsWorld3D>(*world);
  struct Order : Component {
    std::vector<std::pair<std::string, double>> seen;
    void OnContactBegin2D(const Contact2D&) override { Note("2D"); }
    void OnContactBegin(const Contact&) override { Note("3D"); }
    void Note(const char* what) {
      // The fixed time lets the test tell below that both hooks came from one step and not from
      // neighbouring ones.
      seen.emplace_back(what, Object().GetWorld().GetTime().fixedTime);
    }
  };
  // One object carries both a 2D and a 3D collider, so a single listener hears both systems.
  SceneObject* floor = world->CreateObject("Floor");
  floor->AddComponent<BoxCollider2D>()->SetSize({10, 1});
  floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  auto* order = floor->AddComponent<Order>();
  // Both crates already touch the floor, so both pairs begin in the first step.
  Crate({0, 0.99f, 0});
  SceneObject* flat = world->CreateObject("Flat");
  flat->SetPosition({3, 0.99f, 0});
  flat->AddComponent<Rigidbody2D>();
  flat->AddComponent<BoxCollider2D>();
  Steps(10);
  ASSERT_EQ(order->seen.size(), 2u);
  EXPECT_EQ(order->seen[0].first, "2D");
  EXPECT_EQ(order->seen[1].first, "3D");
  EXPECT_EQ(order->seen[0].second, order->seen[1].second) << "one fixed step";
  // The local 2D world ends with this scope, while the 3D one would live until TearDown; resetting
  // it here takes them down in reverse order of their making.
  physics.reset();
}

TEST_F(Physics3DTest, ImpossibleShapesAreRefusedWithOneErrorNamingTheObjectAndTheCollider) {
  SceneObject* parent = world->CreateObject("Level");
  SceneObject* flat = world->CreateObject("Flat", parent);
  flat->AddComponent<Rigidbody>();
  // A zero extent here, then a negative one and a radius that is not a number: three kinds of bad
  // value, each to be refused on its own.
  flat->AddComponent<BoxCollider>()->SetSize({1, 0, 1});
  SceneObject* inverted = world->CreateObject("Inverted");
  inverted->AddComponent<BoxCollider>()->SetSize({1, 1, -2});
  SceneObject* blank = world->CreateObject("Blank");
  blank->AddComponent<SphereCollider>()->SetRadius(std::nanf(""));
  SceneObject* ground = Ground();
  auto* onGround = ground->AddComponent<Hook3DRecorder>();
  // Twenty steps with three errors in the log mean that a refusal is reported once, not at each
  // step.
  Steps(20);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("Refused the BoxCollider of object '/Level/Flat'"));
  EXPECT_TRUE(log.Contains("Refused the BoxCollider of object '/Inverted'"));
  EXPECT_TRUE(log.Contains("Refused the SphereCollider of object '/Blank'"));
  EXPECT_FALSE(flat->GetComponent<BoxCollider>()->HasShape());
  EXPECT_TRUE(ground->GetComponent<BoxCollider>()->HasShape());
  // Flat has a dynamic body and starts inside the ground, so with a shape it would have touched at
  // once.
  EXPECT_TRUE(onGround->calls.empty());
  // A usable size brings the collider back by the next step, and the two still refused add no new
  // errors.
  flat->GetComponent<BoxCollider>()->SetSize({1, 1, 1});
  Steps(1);
  EXPECT_TRUE(flat->GetComponent<BoxCollider>()->HasShape()) << "fixed, it takes part again";
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(Physics3DTest, ImpossibleShapesInDataAreErrorsNamingTheFileAndThePlace) {
  for (const char* collider : {R"({"type": "BoxCollider", "size": [1, 0, 1]})",
                               R"({"type": "SphereCollider", "radius": -1})"}) {
    try {
      DataLoader::BuildSceneText(
          *world,
          std::string(R"({"objects": [{"name": "Bad", "components": [)") + collider + "]}]}",
          "bad3d.json");
      ADD_FAILURE() << collider;
    } catch (const DataError& e) {
      // The message must carry the name passed in with the text and the collider's index in the
      // component list.
      EXPECT_NE(std::string(e.what()).find("bad3d.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("components[0]"), std::string::npos) << e.what();
    }
  }
  // Both attempts named their object Bad, so this covers the two at once.
  EXPECT_EQ(world->FindByPath("/Bad"), nullptr) << "nothing half-built";
}

}  // namespace
}  // namespace ink::test
