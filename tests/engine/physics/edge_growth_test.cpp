// An edge drawn point by point: appending points adds only the new segments' pieces and keeps
// the ones built; any other change builds it whole. Either way the body ends up with the same
// fixtures, in the same order, as an edge built whole from the final points.

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace ink::test {
namespace {

enum class Change { AppendOne, AppendTwoBeforeAStep, MoveAPoint, RemoveAPoint, AppendToOwnCaps };

struct GrowthCase {
  std::string name;
  float radius;
  Change change;
  bool keeps;  // the fixtures built before the change survive it
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
  *os << c.name;
}

class EdgeGrowthTest : public PhysicsTest, public ::testing::WithParamInterface<GrowthCase> {
 protected:
  b2Body* B2BodyOf(Rigidbody2D* rb) {
    for (b2Body* b = physics->Box2D().GetBodyList(); b; b = b->GetNext())
      if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(rb)) return b;
    return nullptr;
  }
  /// The body's fixtures in Box2D's list order (newest first).
  std::vector<b2Fixture*> Fixtures(Rigidbody2D* rb) {
    std::vector<b2Fixture*> out;
    for (b2Fixture* f = B2BodyOf(rb)->GetFixtureList(); f; f = f->GetNext()) out.push_back(f);
    return out;
  }
  /// A kinematic stroke body (as while drawing) with an edge whose caps weigh only, unless
  /// `ownCaps`.
  EdgeCollider2D* Stroke(Vec2 at, const std::vector<Vec2>& points, float radius, bool ownCaps) {
    SceneObject* o = Object("Stroke", at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* e = o->AddComponent<EdgeCollider2D>();
    e->SetEdgeRadius(radius);
    e->SetCapsFromCircles(!ownCaps);
    e->SetPoints(points);
    return e;
  }
  static std::vector<b2Vec2> Vertices(const b2Fixture* f) {
    const b2Shape* s = f->GetShape();
    if (s->GetType() == b2Shape::e_polygon) {
      auto* p = static_cast<const b2PolygonShape*>(s);
      return {p->m_vertices, p->m_vertices + p->m_count};
    }
    if (s->GetType() == b2Shape::e_edge) {
      auto* e = static_cast<const b2EdgeShape*>(s);
      return {e->m_vertex1, e->m_vertex2};
    }
    auto* c = static_cast<const b2CircleShape*>(s);
    return {c->m_p, {c->m_radius, 0}};
  }
  /// The same shapes, vertex for vertex, in the same order.
  static void ExpectSameFixtures(const std::vector<b2Fixture*>& got,
                                 const std::vector<b2Fixture*>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i]->GetType(), want[i]->GetType()) << "fixture " << i;
      std::vector<b2Vec2> g = Vertices(got[i]), w = Vertices(want[i]);
      ASSERT_EQ(g.size(), w.size()) << "fixture " << i;
      for (size_t k = 0; k < g.size(); ++k) {
        EXPECT_EQ(g[k].x, w[k].x) << "fixture " << i << " vertex " << k;
        EXPECT_EQ(g[k].y, w[k].y) << "fixture " << i << " vertex " << k;
      }
    }
  }
};

TEST_P(EdgeGrowthTest, BuildsWhatAWholeBuildWouldAndKeepsWhatItMay) {
  const GrowthCase& tc = GetParam();
  physics->SetGravity({0, 0});
  const bool ownCaps = tc.change == Change::AppendToOwnCaps;
  std::vector<Vec2> points{{0, 0}, {0.3f, 0.1f}, {0.6f, 0}, {0.9f, 0.2f}};
  EdgeCollider2D* edge = Stroke({1, 2}, points, tc.radius, ownCaps);
  Run(0.02f);
  std::vector<b2Fixture*> before = Fixtures(Body(&edge->Object()));
  ASSERT_FALSE(before.empty());
  // A mark that a rebuild would wipe (a freed block may come back at the same address).
  for (b2Fixture* f : before) f->SetDensity(0.125f);

  switch (tc.change) {
    case Change::AppendOne:
    case Change::AppendToOwnCaps:
      points.push_back({1.2f, 0.1f});
      edge->SetPoints(points);
      break;
    case Change::AppendTwoBeforeAStep:
      points.push_back({1.2f, 0.1f});
      edge->SetPoints(points);
      points.push_back({1.5f, -0.1f});
      edge->SetPoints(points);
      break;
    case Change::MoveAPoint:
      points[1] = {0.3f, 0.3f};
      points.push_back({1.2f, 0.1f});
      edge->SetPoints(points);
      break;
    case Change::RemoveAPoint:
      points.pop_back();
      edge->SetPoints(points);
      break;
  }
  Run(0.02f);
  std::vector<b2Fixture*> after = Fixtures(Body(&edge->Object()));

  EdgeCollider2D* whole = Stroke({1, 2}, points, tc.radius, ownCaps);
  Run(0.02f);
  std::vector<b2Fixture*> reference = Fixtures(Body(&whole->Object()));
  ExpectSameFixtures(after, reference);
  EXPECT_EQ(B2BodyOf(Body(&edge->Object()))->GetMass(),
            B2BodyOf(Body(&whole->Object()))->GetMass());

  if (tc.keeps) {
    // Box2D lists the newest first: the kept fixtures are the list's tail, untouched.
    ASSERT_GT(after.size(), before.size());
    std::vector<b2Fixture*> tail(after.end() - static_cast<long>(before.size()), after.end());
    EXPECT_EQ(tail, before);
    for (b2Fixture* f : tail) EXPECT_EQ(f->GetDensity(), 0.125f);
    for (size_t i = 0; i + before.size() < after.size(); ++i)
      EXPECT_EQ(after[i]->GetDensity(), 0.0f) << "a new fixture";
  } else {
    for (b2Fixture* f : after) EXPECT_EQ(f->GetDensity(), 0.0f) << "built whole";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeGrowthTest,
    ::testing::Values(GrowthCase{"ThickAppendOne", 0.1f, Change::AppendOne, true},
                      GrowthCase{"BareAppendOne", 0, Change::AppendOne, true},
                      GrowthCase{"ThickAppendTwoBeforeAStep", 0.1f, Change::AppendTwoBeforeAStep,
                                 true},
                      GrowthCase{"ThickMoveAPoint", 0.1f, Change::MoveAPoint, false},
                      GrowthCase{"ThickRemoveAPoint", 0.1f, Change::RemoveAPoint, false},
                      GrowthCase{"OwnCapsAppendOne", 0.1f, Change::AppendToOwnCaps, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(EdgeGrowthTest, AGrownEdgeChangedInOtherWaysIsBuiltWhole) {
  physics->SetGravity({0, 0});
  std::vector<Vec2> points{{0, 0}, {0.3f, 0.1f}, {0.6f, 0}};
  EdgeCollider2D* edge = Stroke({0, 0}, points, 0.1f, false);
  Run(0.02f);
  for (b2Fixture* f : Fixtures(Body(&edge->Object()))) f->SetDensity(0.125f);
  points.push_back({0.9f, 0.2f});
  edge->SetPoints(points);
  edge->SetEdgeRadius(0.2f);  // after the append, before the build
  Run(0.02f);
  std::vector<b2Fixture*> after = Fixtures(Body(&edge->Object()));
  for (b2Fixture* f : after) EXPECT_EQ(f->GetDensity(), 0.0f) << "built whole";
  EdgeCollider2D* whole = Stroke({0, 0}, points, 0.2f, false);
  Run(0.02f);
  ExpectSameFixtures(after, Fixtures(Body(&whole->Object())));
}

}  // namespace
}  // namespace ink::test
