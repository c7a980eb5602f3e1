/*
 * Checks rigid bodies through the engine's components: falling, moving by code, impulses, mass,
 * sleep, and attaching or losing colliders. The tests build objects with the PhysicsTest fixture,
 * let time pass with Run and then read positions and velocities from the objects. Changes made
 * between two Runs are the point of many tests, since some must be seen by queries at once and
 * others only take effect in the next step. Distances and times are chosen so that the expected
 * result can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace ink {

// gtest prints an enum class as its bytes; it finds this printer beside the type.
static void PrintTo(RigidbodyType2D type, std::ostream* os) {
  // Indexed by the enum's value, so the names must keep the enum's order, and a new body type
  // needs an entry here.
  const char* names[] = {"Dynamic", "Kinematic", "Static"};
  *os << names[static_cast<int>(type)];
}

namespace test {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, DynamicCircleFallsOntoStaticBoxAndRests) {
  Ground();  // top at y = 0
  SceneObject* ball = Ball({0.3f, 4});
  // Free fall for 0.5 s covers about 0.5 * 9.81 * 0.25 = 1.2 units, so the ball is still in the
  // air here. It lands after about 0.85 s, which leaves the next Run over two seconds to settle.
  Run(0.5f);
  EXPECT_LT(ball->Position().y, 4.0f) << "gravity pulls the ball down";
  Run(3);
  EXPECT_NEAR(ball->Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball->Position().x, 0.3f, 0.01f);
  EXPECT_NEAR(Body(ball)->Velocity().Length(), 0.0f, 0.01f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Bodies, GravityIsSettable) {
  EXPECT_EQ(physics->Gravity(), Vec2(0, -9.81f));
  physics->SetGravity({0, 9.81f});
  SceneObject* ball = Ball({0, 0});
  Run(1);
  // One second of upward pull gives about 4.9 units; the bound of 3 leaves room for the step
  // method.
  EXPECT_GT(ball->Position().y, 3.0f);
}

class MovePosition : public PhysicsTest, public ::testing::WithParamInterface<RigidbodyType2D> {};

// Each pass asks for a move of (0.1, 0.05) within one 0.02 s step, a velocity of (5, 2.5) that
// must be gone again afterwards. Drag and, from the second step on, gravity are switched on
// because either would spoil the arrival or the velocity if it acted during the move.
TEST_P(MovePosition, BodyArrivesAtTheNextStepAndKeepsItsOwnVelocity) {
  SceneObject* o = Object("Mover", {0, 0});
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetBodyType(GetParam());
  rb->SetDrag(0.5f);
  // The first step runs without gravity for the dynamic body, so it is still at the origin when
  // the moves begin. Kinematic bodies ignore gravity, so they can keep scale 1.
  rb->SetGravityScale(GetParam() == RigidbodyType2D::Dynamic ? 0.0f : 1.0f);
  o->AddComponent<BoxCollider2D>();
  Run(0.02f);
  rb->SetGravityScale(1);
  rb->SetVelocity({0, 0});
  for (int i = 1; i <= 20; ++i) {
    Vec2 target{0.1f * i, 0.05f * i};
    // A decoy: were it added to the next call or kept instead of it, the body would miss the
    // target by far.
    rb->MovePosition({5, 5});
    rb->MovePosition(target);  // the last call wins
    Run(0.02f);
    ASSERT_NEAR(o->Position().x, target.x, 1e-4f) << "step " << i;
    ASSERT_NEAR(o->Position().y, target.y, 1e-4f) << "step " << i;
    ASSERT_EQ(rb->Velocity(), Vec2{}) << "the move lends a velocity for one step only";
  }
  rb->MoveRotation(45);
  Run(0.02f);
  EXPECT_NEAR(o->Rotation(), 45.0f, 1e-3f);
  // Only the kinematic body can be checked for standing still, since the dynamic one falls once no
  // move holds it. The expected x is the last target, 0.1 * 20 = 2.
  if (GetParam() == RigidbodyType2D::Kinematic) {
    Run(0.5f);
    EXPECT_NEAR(o->Position().x, 2.0f, 1e-4f) << "without a new move the body stays";
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, MovePosition,
                         ::testing::Values(RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic),
                         [](const auto& info) {
                           // There are just two names, so a third body type in the list would be
                           // called "Dynamic" too, and gtest refuses duplicate test names.
                           return info.param == RigidbodyType2D::Kinematic ? "Kinematic"
                                                                           : "Dynamic";
                         });

// Without a rigidbody the collider sits on an implicit static body and has no attached one. Adding
// the component later must move the existing shape over, so that it travels with the object: 1
// unit/s for 1 s puts it at x = 1.
TEST_F(Bodies, CollidersAddedBeforeTheBodyJoinIt) {
  physics->SetGravity({0, 0});
  SceneObject* o = Object("Late", {0, 0});
  auto* c = o->AddComponent<CircleCollider2D>();
  Run(0.1f);
  EXPECT_EQ(c->AttachedRigidbody(), nullptr);
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  Run(1);
  EXPECT_EQ(c->AttachedRigidbody(), rb);
  EXPECT_NEAR(o->Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), c);
  EXPECT_EQ(physics->BodyCount(), 1) << "the implicit static body is gone";
}

TEST_F(Bodies, MovePositionPushesADynamicBodyInTheWay) {
  SceneObject* pusher = Object("Pusher", {-2, 0});
  auto* rb = pusher->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  pusher->AddComponent<BoxCollider2D>();
  physics->SetGravity({0, 0});
  SceneObject* ball = Ball({0, 0});
  for (int i = 0; i < 50; ++i) {
    // Each step asks for 0.05 units in 0.02 s, a push at 2.5 units/s. The last target is -2 + 0.05
    // * 49 = 0.45, beyond the ball's starting point, so the ball must have been moved out of the
    // way.
    rb->MovePosition({-2 + 0.05f * i, 0});
    Run(0.02f);
  }
  EXPECT_GT(ball->Position().x, 0.8f) << "the swept move shoves the ball";
}

TEST_F(Bodies, CodeMovingTheObjectTeleportsTheBody) {
  physics->SetGravity({0, 0});
  SceneObject* ball = Ball({0, 0});
  Run(0.1f);
  ball->SetPosition({5, 5});
  ball->SetRotation(30);
  // No step runs between the move and these queries, so the new position has to reach the physics
  // world by the time of the query.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), ball->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  Run(0.1f);
  EXPECT_NEAR(ball->Position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(ball->Rotation(), 30.0f, 1e-3f);
}

// The change is impulse over mass: 4 / 2 = 2 along x, then 2 / 2 = 1 along y. The first impulse
// waits for the body to be made in the next step, while the second shows in Velocity with no step
// between.
TEST_F(Bodies, ImpulseChangesVelocityByItsOverMass) {
  physics->SetGravity({0, 0});
  SceneObject* ball = Ball({0, 0});
  Body(ball)->SetMass(2);
  Body(ball)->AddForce({4, 0}, ForceMode2D::Impulse);  // before the body exists: held
  Run(0.02f);
  EXPECT_NEAR(Body(ball)->Velocity().x, 2.0f, 1e-4f);
  Body(ball)->AddForce({0, 2}, ForceMode2D::Impulse);
  EXPECT_NEAR(Body(ball)->Velocity().y, 1.0f, 1e-4f);
}

TEST_F(Bodies, GravityScaleAndSimulatedFlag) {
  SceneObject* floating = Ball({0, 0});
  Body(floating)->SetGravityScale(0);
  SceneObject* frozen = Ball({3, 0});
  Body(frozen)->SetSimulated(false);
  Run(1);
  // Compared exactly, because neither body may be moved at all, not even by a rounding error.
  EXPECT_EQ(floating->Position().y, 0.0f);
  EXPECT_EQ(frozen->Position().y, 0.0f);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr) << "a body not simulated is not found";
  Body(frozen)->SetSimulated(true);
  Run(0.5f);
  EXPECT_LT(frozen->Position().y, -0.5f);
}

// A box tipped by 20 degrees would normally fall flat onto a face when it lands; with rotation
// frozen it has to rest on its corner at the same angle.
TEST_F(Bodies, FreezeRotationKeepsATippedBoxUpright) {
  Ground();
  SceneObject* box = Object("Box", {0, 1});
  box->SetRotation(20);
  auto* rb = box->AddComponent<Rigidbody2D>();
  rb->SetFreezeRotation(true);
  box->AddComponent<BoxCollider2D>();
  Run(2);
  EXPECT_NEAR(box->Rotation(), 20.0f, 1e-3f);
}

TEST_F(Bodies, DeactivatedBodyLeavesTheSimulationAndComesBackWhereItIsPut) {
  physics->SetGravity({0, 0});
  SceneObject* ball = Ball({0, 0});
  Body(ball)->SetVelocity({1, 0});
  Run(0.5f);
  ball->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint(ball->Position().xy()), nullptr);
  ball->SetActive(true);
  // Position and velocity are set after the object is active again, and both must replace the old
  // ones. x stays at -4 only if the earlier velocity of (1, 0) is gone, and y reaches 2 + 2 * 0.5
  // = 3.
  ball->SetPosition({-4, 2});
  Body(ball)->SetVelocity({0, 2});
  Run(0.5f);
  EXPECT_NEAR(ball->Position().x, -4.0f, 1e-4f);
  EXPECT_NEAR(ball->Position().y, 3.0f, 1e-3f);
}

// The stroke: an edge collider with a radius plus one circle per point, made dynamic once drawn.
SceneObject* Stroke(World& w, float y, int count, float mass) {
  SceneObject* line = w.CreateObject("Line");
  line->SetTag("Line");
  auto* rb = line->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetMass(mass);
  auto* edge = line->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(0.1f);
  std::vector<Vec2> points;
  for (int i = 0; i < count; ++i) {
    // Spreads the points evenly from x = -2 to x = 2; 21 points lie 0.2 apart. The count must be
    // at least 2, or this divides by zero. The height goes into the shapes' offsets and the object
    // stays at the origin, so its Position tells how far the stroke has moved.
    Vec2 p{-2.0f + 4.0f * i / (count - 1), y};
    points.push_back(p);
    auto* c = line->AddComponent<CircleCollider2D>();
    c->SetOffset(p);
    c->SetRadius(0.1f);
    c->OwnMaterial().bounciness = 0.5f;
    // An edge needs two points, so the first point adds only its circle. Setting the points again
    // for each new one mimics a stroke that grows while it is drawn.
    if (points.size() >= 2) edge->SetPoints(points);
  }
  return line;
}

TEST_F(Bodies, StrokeOfEdgeAndCirclesFallsAndRestsOnTheGround) {
  Ground();
  SceneObject* line = Stroke(*world, 3, 21, 1);
  Run(0.5f);
  EXPECT_EQ(line->Position().y, 0.0f) << "kinematic while drawn";
  Body(line)->SetBodyType(RigidbodyType2D::Dynamic);
  Run(3);
  // The points lie at y = 3 with a radius of 0.1, so the lowest part starts at 2.9 and the object
  // drops by that much.
  EXPECT_NEAR(line->Position().y, -2.9f, 0.03f) << "its circles rest on the ground";
  EXPECT_NEAR(line->Rotation(), 0.0f, 0.5f);
  EXPECT_NEAR(Body(line)->Mass(), 1.0f, 1e-5f);
}

TEST_F(Bodies, EdgeWithRadiusAloneHasMassAndFalls) {
  Ground();
  SceneObject* line = Object("Edge", {0, 2});
  line->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
  auto* edge = line->AddComponent<EdgeCollider2D>();
  edge->SetPoints({{-1, 0}, {0, 0.5f}, {1, 0}});
  edge->SetEdgeRadius(0.05f);
  Run(2);
  // The two segments are about 2.24 long together and 0.1 wide, an area of about 0.22. An edge has
  // no area of its own, so the mass must come from its radius.
  EXPECT_GT(Body(line)->Mass(), 0.1f);
  EXPECT_LT(line->Position().y, 1.0f);
  EXPECT_GT(line->Position().y, -0.1f) << "it lands on the ground, not through it";
}

TEST_F(Bodies, DynamicStrokeDeflectsABall) {
  Ground();
  SceneObject* line = Stroke(*world, 0.1f, 21, 50);
  Body(line)->SetBodyType(RigidbodyType2D::Dynamic);
  Run(1);
  // The ball hovers 0.05 above the ground and meets the stroke's end circle at about x = -2.19,
  // after some 0.56 s at 5 units/s. That leaves over 0.9 s for the way back.
  SceneObject* ball = Ball({-5, 0.15f}, 0.1f);
  Body(ball)->SetGravityScale(0);
  Body(ball)->SetVelocity({5, 0});
  ball->GetComponent<Collider2D>()->OwnMaterial().bounciness = 1;
  Run(1.5f);
  EXPECT_LT(Body(ball)->Velocity().x, -1.0f) << "bounced back off the stroke's end";
  EXPECT_LT(ball->Position().x, -2.2f);
}

TEST_F(Bodies, SmallShapeFarFromItsBodyKeepsAUsableMass) {
  // Box2D's own mass sum loses the inertia to rounding here and asserts.
  SceneObject* o = Object("Far", {0, 0});
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetUseAutoMass(true);
  auto* c = o->AddComponent<CircleCollider2D>();
  c->SetRadius(0.01f);
  c->SetOffset({3000, 0});
  Run(0.1f);
  EXPECT_NEAR(rb->Mass(), kPi * 0.0001f, 1e-6f);
  EXPECT_LT(o->Position().y, 0.0f);
  // Back at a normal offset, switching the type has the mass worked out again. There is nothing to
  // compare: this part passes if the step runs through.
  c->SetOffset({0, 0});
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  Run(0.1f);
}

TEST_F(Bodies, ClampingAnObjectToWhereItIsKeepsItsBodyAsleep) {
  Ground();
  SceneObject* ball = Ball({0, 0.5f});
  Run(2);
  // The rest of the test means nothing unless the ball is already asleep, so it stops here if it
  // is not.
  ASSERT_FALSE(Body(ball)->IsAwake());
  for (int i = 0; i < 10; ++i) {
    ball->SetPosition(ball->Position());  // as a keep-in-view clamp does every frame
    Run(0.02f);
  }
  EXPECT_FALSE(Body(ball)->IsAwake());
}

TEST_F(Bodies, DestroyingABodyLeavesItsChildCollidersStatic) {
  SceneObject* parent = Object("Cart", {0, 0});
  auto* rb = parent->AddComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  SceneObject* child = world->CreateObject("Bumper", parent);
  child->SetLocalPosition({1, 0});
  auto* c = child->AddComponent<CircleCollider2D>();
  Run(0.1f);
  EXPECT_EQ(c->AttachedRigidbody(), rb);
  // Destroys only the component, not its object, and takes effect at the end of a frame, hence the
  // Run before the checks. The child's collider must then be kept by a static body instead of
  // going down with the parent's.
  world->Destroy(rb);
  Run(0.1f);
  EXPECT_EQ(c->AttachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), c);
}

}  // namespace
}  // namespace test
}  // namespace ink
