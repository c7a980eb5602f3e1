#include <gtest/gtest.h>

#include <vector>

#include "physics_fixture.h"

namespace ink::test {
namespace {

// A drawn stroke: a solid edge plus a circle of the edge radius at every point, on one body.
class StrokeCapsTest : public PhysicsTest {
 protected:
  static constexpr float kRadius = 0.1f;

  SceneObject* Stroke(Vec2 at, bool capsFromCircles, const std::vector<Vec2>& points) {
    SceneObject* o = Object(capsFromCircles ? "Shared" : "Own", at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetMass(10);
    rb->SetUseAutoMass(false);
    rb->SetGravityScale(0);
    for (Vec2 p : points) {
      auto* c = o->AddComponent<CircleCollider2D>();
      c->SetOffset(p);
      c->SetRadius(kRadius);
    }
    auto* e = o->AddComponent<EdgeCollider2D>();
    e->SetPoints(points);
    e->SetEdgeRadius(kRadius);
    e->SetCapsFromCircles(capsFromCircles);
    return o;
  }
};

TEST_F(StrokeCapsTest, CapsFromCirclesKeepTheBodysMassCentreAndInertia) {
  // Uneven on purpose: the caps weigh on one side more than the boxes do.
  const std::vector<Vec2> points{{0, 0}, {0.3f, 0}, {1.5f, 0}, {1.5f, 0.2f}, {1.7f, 1.2f}};
  SceneObject* own = Stroke({-5, 0}, false, points);
  SceneObject* shared = Stroke({5, 0}, true, points);
  for (SceneObject* o : {own, shared}) {
    Body(o)->AddTorque(3, ForceMode2D::Impulse);
    Body(o)->AddForce({1, 0.5f}, ForceMode2D::Impulse);
  }
  Run(1.0f);
  // Spinning about its centre moves the object's origin: equal poses mean equal centres too.
  EXPECT_NEAR(Body(own)->AngularVelocity(), Body(shared)->AngularVelocity(), 1e-3f);
  EXPECT_NEAR(own->Rotation(), shared->Rotation(), 1e-3f);
  EXPECT_NEAR(own->Position().x + 10, shared->Position().x, 1e-4f);
  EXPECT_NEAR(own->Position().y, shared->Position().y, 1e-4f);
  EXPECT_NE(Body(own)->AngularVelocity(), 0.0f);
}

TEST_F(StrokeCapsTest, TheCirclesStillCoverTheEndsAndAPlainEdgeKeepsItsCaps) {
  const std::vector<Vec2> points{{0, 0}, {1, 0}};
  Stroke({0, 0}, true, points);
  Run(0.02f);
  // Beyond the box at the stroke's start, inside the round end.
  Collider2D* hit = Physics2D::OverlapPoint({-0.08f, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Type().Name(), "CircleCollider2D");

  SceneObject* edgeOnly = Object("Edge", {0, 5});
  auto* e = edgeOnly->AddComponent<EdgeCollider2D>();
  e->SetPoints(points);
  e->SetEdgeRadius(kRadius);
  Run(0.02f);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.08f, 5}), e);
}

}  // namespace
}  // namespace ink::test
