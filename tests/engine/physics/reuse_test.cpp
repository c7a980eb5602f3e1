// Objects switched off and on again (pooled ones): their colliders keep the shapes already
// built while nothing about them changed, and leave the simulation while they are off.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace ink::test {
namespace {

class ReuseTest : public PhysicsTest {
 protected:
  /// The first fixture of the Box2D body built for `rb`: a rebuild makes a new one.
  b2Fixture* FixtureOf(Rigidbody2D* rb) {
    for (b2Body* b = physics->Box2D().GetBodyList(); b; b = b->GetNext())
      if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) return b->GetFixtureList();
    return nullptr;
  }
};

TEST_F(ReuseTest, AReactivatedBodyKeepsItsFixturesUnlessItsShapeChanged) {
  physics->SetGravity({0, 0});
  SceneObject* ball = Ball({0, 0}, 0.5f);
  Run(0.02f);
  b2Fixture* built = FixtureOf(Body(ball));
  ASSERT_NE(built, nullptr);
  built->SetFriction(0.123f);  // a mark that a rebuild would wipe (and a freed block may look
                               // like the same fixture)
  ball->SetActive(false);
  Run(0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "an inactive object is not found";
  EXPECT_FALSE(ball->GetComponent<Collider2D>()->HasShape());
  ball->SetActive(true);
  Run(0.02f);
  ASSERT_NE(FixtureOf(Body(ball)), nullptr);
  EXPECT_EQ(FixtureOf(Body(ball))->GetFriction(), 0.123f) << "nothing changed: the same fixture";
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), ball->GetComponent<Collider2D>());
  ball->SetActive(false);
  ball->GetComponent<CircleCollider2D>()->SetRadius(2);
  ball->SetActive(true);
  Run(0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), ball->GetComponent<Collider2D>())
      << "a radius changed while it was off counts";
}

TEST_F(ReuseTest, AColliderLeftInactiveLeavesWhenItsBodyComesBack) {
  physics->SetGravity({0, 0});
  SceneObject* cart = Object("Cart", {0, 0});
  cart->AddComponent<Rigidbody2D>();
  SceneObject* wheel = world->CreateObject("Wheel", cart);
  wheel->SetPosition({3, 0});
  wheel->AddComponent<CircleCollider2D>();
  Run(0.02f);
  ASSERT_NE(Physics2D::OverlapPoint({3, 0}), nullptr);
  cart->SetActive(false);
  Run(0.02f);
  wheel->SetActive(false);
  cart->SetActive(true);
  Run(0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr) << "the wheel stayed off";
  wheel->SetActive(true);
  Run(0.02f);
  EXPECT_NE(Physics2D::OverlapPoint({3, 0}), nullptr);
}

TEST_F(ReuseTest, AReusedKinematicTriggerOverlapsAgainWhereItIsPlaced) {
  // As a wind particle: spent on a hit, switched off, placed and launched again.
  physics->SetGravity({0, 0});
  SceneObject* target = Ball({0, 0}, 0.5f);
  auto* onTarget = target->AddComponent<HookRecorder>();
  SceneObject* particle = Object("Particle", {-2, 0});
  auto* rb = particle->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  auto* zone = particle->AddComponent<CircleCollider2D>();
  zone->SetRadius(0.1f);
  zone->SetIsTrigger(true);
  Run(0.1f);
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), zone) << "queries see a trigger on a kinematic body";
  particle->SetActive(false);
  Run(0.1f);
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), nullptr);
  particle->SetActive(true);
  particle->SetPosition({-0.3f, 0});
  Run(0.04f);
  EXPECT_EQ(onTarget->Count("OverlapBegin"), 1);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.3f, 0}, LayerBit(0)), target->GetComponent<Collider2D>())
      << "the ball registered first wins the tie";
  EXPECT_EQ(Physics2D::OverlapCircleAll({-0.3f, 0}, 0.01f).size(), 2u);
}

}  // namespace
}  // namespace ink::test
