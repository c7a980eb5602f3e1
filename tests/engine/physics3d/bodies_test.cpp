// 3D bodies: falling, resting, the three body types, gravity off, teleports, kinematic pushes,
// the 3D rotation written back, Bullet's world made on first use, and loading from data.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/data/data_loader.h"
#include "physics3d_fixture.h"

namespace ink::test {
namespace {

// Drives the 3D physics through scene objects: a test builds bodies and colliders, changes them
// through their components or positions, advances steps of 0.02 s and reads the outcome back from
// the objects. Expected values come from simple mechanics, so step counts and tolerances belong
// together: 50 steps are one second. The fixture makes the physics before the test body runs, and
// one test replaces it to check late joining.
TEST_F(Physics3DTest, ABoxFallsOntoAStaticBoxAndRestsOnIt) {
  Ground();
  SceneObject* crate = Crate({0, 3, 0});
  // The centre drops 2 units, about 0.64 s or 32 steps, so 150 leave ample time to settle at 0.5 +
  // 0.5 = 1.
  Steps(150);
  EXPECT_NEAR(crate->Position().y, 1.0f, 0.03f) << "resting on the ground's top at 0.5";
  EXPECT_NEAR(crate->Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(crate->GetComponent<Rigidbody>()->Velocity().y, 0.0f, 0.05f);
}

TEST_F(Physics3DTest, NoBulletWorldUntilTheFirst3DComponentJoins) {
  world->CreateObject("Flat")->AddComponent<Hook3DRecorder>();
  Steps(5);
  EXPECT_FALSE(physics->HasBulletWorld());
  Crate({0, 0, 0});
  // Checked with no step in between: adding the components is enough to make the world.
  EXPECT_TRUE(physics->HasBulletWorld());
}

TEST_F(Physics3DTest, ComponentsMadeBeforeThePhysicsJoinIt) {
  // With no physics world around, the ground and crate are plain scene objects, which the new one
  // has to pick up.
  physics.reset();
  Ground();
  SceneObject* crate = Crate({0, 3, 0});
  physics = std::make_unique<PhysicsWorld3D>(*world);
  Steps(150);
  EXPECT_NEAR(crate->Position().y, 1.0f, 0.03f);
}

struct BodyCase {
  const char* name;
  RigidbodyType type;
  bool useGravity;
  bool falls;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
  *os << c.name;
}

class BodyKinds : public Physics3DTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyKinds, OnlyADynamicBodyWithGravityFalls) {
  SceneObject* o = Crate({0, 5, 0});
  auto* rb = o->GetComponent<Rigidbody>();
  // The body has already joined, so this changes the type of a live one. Gravity stays on in the
  // kinematic and static cases, so the type alone must hold them up.
  rb->SetBodyType(GetParam().type);
  rb->SetUseGravity(GetParam().useGravity);
  // A stepped sum that updates velocity first falls 9.8 * 0.0004 * 1275 = 4.998 rather than 4.9,
  // which the 0.15 tolerance absorbs.
  Steps(50);
  // One second of free fall is 4.9 units.
  if (GetParam().falls)
    EXPECT_NEAR(o->Position().y, 5 - 4.9f, 0.15f);
  else
    EXPECT_FLOAT_EQ(o->Position().y, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BodyKinds,
    ::testing::Values(BodyCase{"DynamicFalls", RigidbodyType::Dynamic, true, true},
                      BodyCase{"DynamicWithoutGravityFloats", RigidbodyType::Dynamic, false, false},
                      BodyCase{"KinematicStays", RigidbodyType::Kinematic, true, false},
                      BodyCase{"StaticStays", RigidbodyType::Static, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Physics3DTest, ADynamicBodyKeepsItsVelocityWithoutGravityAndCodeTeleportsIt) {
  SceneObject* o = Crate({0, 0, 0});
  auto* rb = o->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, -2});
  Steps(50);
  EXPECT_NEAR(o->Position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(o->Position().z, -2.0f, 1e-3f);
  o->SetPosition({10, 10, 10});
  // One step at x velocity 1 adds 0.02, so the teleport has to keep the velocity.
  Steps(1);
  EXPECT_NEAR(o->Position().x, 10.02f, 1e-3f) << "moved from where code put it";
  EXPECT_NEAR(o->Position().y, 10.0f, 1e-3f);
}

TEST_F(Physics3DTest, AKinematicBodyMovedByCodePushesADynamicOne) {
  SceneObject* pusher = Crate({-2, 0, 0}, "Pusher");
  pusher->GetComponent<Rigidbody>()->SetBodyType(RigidbodyType::Kinematic);
  SceneObject* crate = Crate({0, 0, 0});
  crate->GetComponent<Rigidbody>()->SetUseGravity(false);
  // The faces meet with the pusher at -1, after 20 moves; the other 20 carry it one more unit into
  // the crate. Stepping after each move makes this a push at 2.5 units a second, not one jump.
  for (int i = 0; i < 40; ++i) {
    pusher->SetPosition(pusher->Position() + Vec3{0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->Position().x, 0.0f, 1e-4f) << "a kinematic body goes where code puts it";
  EXPECT_GT(crate->Position().x, 0.5f) << "and pushes what is in its way";
}

TEST_F(Physics3DTest, MassDecidesHowFarAHitPushes) {
  // A box sliding at 2 units a second (gravity off) hits a resting one of another mass.
  auto hit = [this](float moverMass, float targetMass) {
    SceneObject* mover = Crate({-3, 0, 0}, "Mover");
    SceneObject* target = Crate({0, 0, 0}, "Target");
    for (SceneObject* o : {mover, target}) o->GetComponent<Rigidbody>()->SetUseGravity(false);
    mover->GetComponent<Rigidbody>()->SetMass(moverMass);
    target->GetComponent<Rigidbody>()->SetMass(targetMass);
    mover->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    // The faces start 2 units apart, so the hit comes after about 50 steps and the target moves
    // freely for the rest.
    Steps(100);
    float speed = target->GetComponent<Rigidbody>()->Velocity().x;
    world->Destroy(mover);
    world->Destroy(target);
    Steps(1);
    return speed;
  };
  // Moving on together, the boxes would have 20 / 11 = 1.8 here and 2 / 11 = 0.18 below; a full
  // bounce would double both, and the limits hold for either.
  float byHeavy = hit(10, 1);
  float byLight = hit(1, 10);
  EXPECT_GT(byHeavy, 1.5f) << "a heavy box sends a light one off at about its own speed";
  EXPECT_LT(byLight, 0.5f) << "a light box barely moves a heavy one";
}

TEST_F(Physics3DTest, ATiltedBoxLandsFlatAndWritesItsRotationIn3D) {
  Ground();
  SceneObject* crate = Crate({0, 3, 0});
  Quat tilt = Quat::AxisAngle({1, 0, 0}, 30);
  crate->SetRotation3D(tilt);
  EXPECT_FLOAT_EQ(crate->Rotation(), 0.0f) << "a turn about x has no twist about z";
  Steps(200);
  Quat q = crate->Rotation3D();
  // Flat again: the box's up axis is the world's up axis (or points along x or z of it).
  Vec3 up = q.Rotate({0, 1, 0});
  // Whichever face it lands on, one component is 1 in size; still tilted by 30 degrees, the
  // largest would be about 0.87.
  float largest = std::max({std::fabs(up.x), std::fabs(up.y), std::fabs(up.z)});
  EXPECT_NEAR(largest, 1.0f, 0.01f);
  EXPECT_FALSE(q == tilt) << "the body's rotation reached the object";
  EXPECT_NEAR(crate->Position().y, 1.0f, 0.03f);
}

TEST_F(Physics3DTest, BodiesAndCollidersLoadFromData) {
  DataLoader::BuildSceneText(*world, R"({"objects": [
    {"name": "Ball", "position": [0, 2, 1], "components": [
      {"type": "Rigidbody", "bodyType": "Dynamic", "mass": 2.5, "useGravity": false,
       "velocity": [0, 0, 1]},
      {"type": "SphereCollider", "radius": 0.25, "offset": [0, 0.5, 0], "isTrigger": true}]},
    {"name": "Wall", "components": [{"type": "Rigidbody", "bodyType": "Static"},
                                    {"type": "BoxCollider", "size": [1, 2, 3]}]}]})",
                             "scene3d.json");
  auto* ball = world->FindByPath("/Ball")->GetComponent<Rigidbody>();
  EXPECT_EQ(ball->BodyType(), RigidbodyType::Dynamic);
  EXPECT_FLOAT_EQ(ball->Mass(), 2.5f);
  EXPECT_FALSE(ball->UseGravity());
  auto* sphere = world->FindByPath("/Ball")->GetComponent<SphereCollider>();
  EXPECT_FLOAT_EQ(sphere->Radius(), 0.25f);
  EXPECT_TRUE(sphere->IsTrigger());
  EXPECT_EQ(sphere->Offset(), (Vec3{0, 0.5f, 0}));
  EXPECT_EQ(world->FindByPath("/Wall")->GetComponent<Rigidbody>()->BodyType(),
            RigidbodyType::Static);
  EXPECT_EQ(world->FindByPath("/Wall")->GetComponent<BoxCollider>()->Size(), (Vec3{1, 2, 3}));
  // With gravity off, one second at z velocity 1 takes the ball from 1 to 2.
  Steps(50);
  EXPECT_NEAR(world->FindByPath("/Ball")->Position().z, 2.0f, 1e-3f) << "its velocity came along";
}

}  // namespace
}  // namespace ink::test
