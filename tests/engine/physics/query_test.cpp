/*
 * Checks the static Physics2D queries against two boxes on the x axis, near on layer 1 and far on
 * layer 2. No test here runs a frame, so every query has to find colliders that no physics step
 * has yet processed. Expected distances follow from the box faces at x = 1.5, 2.5, 4.5 and 5.5.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace ink::test {
namespace {

class Queries : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // The two boxes sit on different layers so that a mask can hide one and leave the other.
    near = Object("Near", {2, 0}, 1);
    near->AddComponent<BoxCollider2D>();  // x from 1.5 to 2.5
    far = Object("Far", {5, 0}, 2);
    far->AddComponent<BoxCollider2D>();  // x from 4.5 to 5.5
  }
  SceneObject* near = nullptr;
  SceneObject* far = nullptr;
};

TEST_F(Queries, ZeroDirectionCircleCastReportsWhatTheCircleOverlaps) {
  // The circle reaches x = 1.2 + 0.4 = 1.6, just past the near face at 1.5. With no direction to
  // travel, the distance can only be 0.
  RaycastHit2D hit = Physics2D::CircleCast({1.2f, 0}, 0.4f, {0, 0}, 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, near);
  EXPECT_EQ(hit.distance, 0.0f);
  EXPECT_FALSE(Physics2D::CircleCast({1.0f, 0}, 0.4f, {0, 0}, 1)) << "0.1 short of the box";
  EXPECT_FALSE(Physics2D::CircleCast({1.2f, 0}, 0.4f, {0, 0}, 1, LayerBit(2)))
      << "the box is on layer 1";
}

TEST_F(Queries, CircleCastFindsTheNearestColliderInItsMask) {
  RaycastHit2D hit = Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, near);
  // The circle touches when its centre is one radius before the face: 1.5 - 0.25 = 1.25. The hit
  // point is on the face itself, not at the centre.
  EXPECT_NEAR(hit.distance, 1.25f, 0.03f);
  EXPECT_NEAR(hit.point.x, 1.5f, 0.03f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f) << "the normal faces the cast";
  // The near box still lies in the path, but the mask leaves it out and the cast goes on to the
  // far one.
  RaycastHit2D skip = Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 10, LayerBit(2));
  ASSERT_TRUE(skip);
  EXPECT_EQ(skip.object, far);
  // The leading side gets only to 1.0 + 0.25 = 1.25, short of 1.5.
  EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.25f, {1, 0}, 1.0f)) << "too short to reach";
  EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.25f, {-1, 0}, 10));
}

TEST_F(Queries, LineCastHitsCrossingsStartsInsideAndTestsPointsOfNoLength) {
  RaycastHit2D hit = Physics2D::LineCast({0, 0}, {10, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object, near);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  // The fraction is relative to the whole line: 1.5 of 10 units.
  EXPECT_NEAR(hit.fraction, 0.15f, 1e-4f);
  EXPECT_EQ(Physics2D::LineCast({0, 0}, {10, 0}, LayerBit(2)).object, far);
  EXPECT_FALSE(Physics2D::LineCast({0, 0}, {1.4f, 0}));
  // A line that starts within a box counts as a hit at its very start, with fraction 0.
  RaycastHit2D inside = Physics2D::LineCast({2, 0}, {3, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.fraction, 0.0f);
  EXPECT_TRUE(Physics2D::LineCast({2, 0.2f}, {2, 0.2f})) << "a point inside the box";
  EXPECT_FALSE(Physics2D::LineCast({0, 0}, {0, 0})) << "a point outside: Box2D never sees it";
  EXPECT_FALSE(Physics2D::LineCast({0, 0}, {10, 0}, 0)) << "an empty mask finds nothing";
}

TEST_F(Queries, OverlapsFilterByLayerAndSeeCollidersAddedThisFrame) {
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0})->Object().Name(), "Near");
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}, LayerBit(2)), nullptr);
  // The circle spans x from 2.4 to 4.6 and so overlaps both boxes by 0.1. The single form returns
  // the near one, which was created first, while the All form returns both.
  EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 0}, 1.1f), near->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0}, 1.1f).size(), 2u);
  SceneObject* late = Object("Late", {-3, 0}, 1);
  auto* c = late->AddComponent<CircleCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({-3, 0}), c) << "found before any physics step";
  c->SetRadius(2);
  // The point is 1.5 from the centre, so it is found only if the query uses the new radius of 2.
  EXPECT_EQ(Physics2D::OverlapPoint({-4.5f, 0}), c) << "a changed shape is rebuilt";
}

TEST_F(Queries, TriggersAreFoundAndEdgesHaveNoArea) {
  SceneObject* zone = Object("Zone", {0, 3});
  zone->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 3})->Object().Name(), "Zone");
  SceneObject* wall = Object("Wall", {0, -3});
  wall->AddComponent<EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}});
  // The point lies exactly on the segment and still finds nothing, while the line below crosses
  // the same segment and hits it.
  EXPECT_EQ(Physics2D::OverlapPoint({0, -3}), nullptr);
  EXPECT_EQ(Physics2D::LineCast({0, -2}, {0, -4}).object, wall);
}

}  // namespace
}  // namespace ink::test
