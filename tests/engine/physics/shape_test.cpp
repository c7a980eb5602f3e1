/*
 * Checks which collider shapes are accepted, and how impossible ones are refused on each of the
 * two ways in. Shapes set from code go through kBadShapes and must end as one logged error and a
 * collider without a shape; shapes set from JSON go through kBadData and must end as a DataError.
 * The remaining tests cover repair after a refusal, non-finite numbers, concave and many-sided
 * polygons, and loading of components and settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/data_loader.h"
#include "engine/physics/physics_settings_2d.h"
#include "physics_fixture.h"

namespace ink::test {
namespace {

// One refused shape. The test calls make on an object that already has a Rigidbody2D, and make
// adds the collider. It is a plain function pointer, so the lambdas in the table cannot capture
// anything.
struct BadShape {
  const char* name;
  void (*make)(SceneObject&);
  const char* reason;  // part of the error line
};

// GoogleTest finds this by argument lookup and prints the case name in place of the struct's raw
// bytes.
void PrintTo(const BadShape& c, std::ostream* os) {
  *os << c.name;
}

// The names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
const BadShape kBadShapes[] = {
    {"ZeroRadius", [](SceneObject& o) { o.AddComponent<CircleCollider2D>()->SetRadius(0); },
     "radius 0 is not positive"},
    {"FlatBox",
     [](SceneObject& o) {
       o.AddComponent<BoxCollider2D>()->SetSize({1, 0});
     },
     "width and a height"},
    {"TwoPointPolygon",
     [](SceneObject& o) {
       o.AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}});
     },
     "at least three points"},
    {"PolygonWithTwinPoints",
     [](SceneObject& o) {
       // The second and third points are 0.001 apart, under the 0.005 limit.
       o.AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {1, 0.001f}, {0, 1}});
     },
     "closer than 0.005"},
    {"PolygonInALine",
     [](SceneObject& o) {
       o.AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}, {2, 0}});
     },
     "no area"},
    {"BowTie",
     [](SceneObject& o) {
       // The first side follows y = x and the third y = 1 - x/2, so they cross at (2/3, 2/3).
       o.AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 1}});
     },
     "crosses itself"},
    {"ZeroLengthSegment",
     [](SceneObject& o) {
       auto* e = o.AddComponent<EdgeCollider2D>();
       // Only the middle pair coincides. The error counts points from 0, hence "points 1 and 2".
       e->SetPoints({{0, 0}, {1, 0}, {1, 0}, {2, 0}});
       e->SetEdgeRadius(0.1f);
     },
     "points 1 and 2 are closer than 0.005"},
    {"OnePointEdge",
     [](SceneObject& o) {
       o.AddComponent<EdgeCollider2D>()->SetPoints({{0, 0}});
     },
     "at least two points"},
    {"ScaledToNothing",
     [](SceneObject& o) {
       // The collider keeps its default radius; the zero x and y scale alone makes the shape
       // impossible.
       o.SetLocalScale({0, 0, 1});
       o.AddComponent<CircleCollider2D>();
     },
     "at the object's scale"},
};

class DegenerateShapes : public PhysicsTest, public ::testing::WithParamInterface<BadShape> {};

TEST_P(DegenerateShapes, AreRefusedWithOneErrorNamingObjectAndCollider) {
  // The parent is there so that the error has to give the full path, '/Holder/Bad', and not just
  // the object's name.
  SceneObject* holder = Object("Holder", {0, 0});
  SceneObject* o = world->CreateObject("Bad", holder);
  o->AddComponent<Rigidbody2D>();
  GetParam().make(*o);
  Ball({5, 2});
  Run(0.5f);  // several steps: the refusal is said once, not at every step
  // Fatal on purpose: the checks below read the last log line, which must exist.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  std::string line = log.Lines().back().text;
  EXPECT_NE(line.find("'/Holder/Bad'"), std::string::npos) << line;
  EXPECT_NE(line.find("Collider2D"), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
  EXPECT_FALSE(o->GetComponent<Collider2D>()->HasShape());
  // The ball started at y = 2 and must have dropped more than one unit, which shows that the
  // refused shape did not stop the simulation.
  EXPECT_LT(world->FindByPath("/Ball")->Position().y, 1.0f) << "the rest of the world runs on";
}

INSTANTIATE_TEST_SUITE_P(Physics, DegenerateShapes, ::testing::ValuesIn(kBadShapes),
                         [](const auto& info) { return std::string(info.param.name); });

using Shapes = PhysicsTest;

TEST_F(Shapes, FixingARefusedShapeBuildsIt) {
  SceneObject* o = Object("Coin", {0, 0});
  auto* c = o->AddComponent<CircleCollider2D>();
  c->SetRadius(0);
  // The query alone makes the collider try to build, without a step, and this is where the single
  // error counted at the end comes from.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  c->SetRadius(0.3f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// Five bad inputs are given: the lost object's position, then a velocity, an impulse, a move
// target and an infinite position for the ball. The error count is a lower bound, so repeated
// reports are allowed.
TEST_F(Shapes, NumbersThatAreNotNumbersNeverReachBox2D) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  SceneObject* lost = Object("Lost", {nan, 0});
  lost->AddComponent<Rigidbody2D>();
  lost->AddComponent<CircleCollider2D>();
  SceneObject* ball = Ball({0, 5});
  Body(ball)->SetVelocity({nan, 1});
  Body(ball)->AddForce({0, nan}, ForceMode2D::Impulse);
  Body(ball)->MovePosition({nan, nan});
  Run(0.2f);
  ball->SetPosition({std::numeric_limits<float>::infinity(), 0});
  Run(0.2f);
  EXPECT_GE(log.Count(LogLevel::Error), 5);
  // Reads the body's position and not the object's, which was just handed an infinite x.
  EXPECT_TRUE(std::isfinite(Body(ball)->Position().y));
  EXPECT_LT(Body(ball)->Position().y, 5.0f) << "the ball still falls";
}

TEST_F(Shapes, ConcavePolygonKeepsItsNotchOpen) {
  SceneObject* o = Object("Ell", {0, 0});
  auto* poly = o->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});  // an L
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), poly);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), poly);
  // This point is inside the 2 by 2 square around the L but in neither arm, so filling the outline
  // out to that square would be caught.
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr) << "the notch is open";
  std::vector<Vec2> circle;  // more points than one Box2D polygon holds, clockwise
  // 24 turns of -15 degrees close a full circle of radius 3 around (10, 0). Its top vertex is (10,
  // 3), so (10, 2.8) is just inside.
  for (int i = 0; i < 24; ++i) circle.push_back(Rotate({3, 0}, -15.0f * i) + Vec2{10, 0});
  auto* round = Object("Round", {0, 0})->AddComponent<PolygonCollider2D>();
  round->SetPoints(circle);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 2.8f}), round);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Shapes, LoadedFromDataByTypeNameWithTheirFields) {
  // Loaded before the scene, whose colliders refer to the material by name. The scene uses both
  // spellings, a bare string on the floor and an object with "asset" on the bee.
  DataLoader::LoadAssetsText(
      R"({"assets": [{"name": "Bouncy", "type": "PhysicsMaterial2D",
                       "fields": {"friction": 0.1, "bounciness": 0.8}}]})",
      "assets/test.json", db);
  // The line's edge has an empty points list and must load without a DataError, unlike a polygon
  // without points.
  DataLoader::BuildSceneText(*world, R"({"objects": [
      {"name": "Floor", "layer": 4, "position": [0, -0.5],
       "components": [{"type": "BoxCollider2D", "size": [20, 1], "material": "Bouncy"}]},
      {"name": "Bee", "position": [0, 2],
       "components": [{"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2, "gravityScale": 1},
                      {"type": "CircleCollider2D", "radius": 0.25, "offset": [0, 0],
                       "isTrigger": false, "material": {"asset": "Bouncy"}}]},
      {"name": "Line", "components": [
         {"type": "Rigidbody2D", "bodyType": "Kinematic"},
         {"type": "EdgeCollider2D", "points": [], "edgeRadius": 0.1},
         {"type": "PolygonCollider2D", "points": [[3, 3], [4, 3], [4, 4]]}]}]})",
                             "scenes/test.json");
  SceneObject* bee = world->FindByPath("/Bee");
  auto* circle = bee->GetComponent<CircleCollider2D>();
  EXPECT_EQ(circle->Radius(), 0.25f);
  ASSERT_NE(circle->Material(), nullptr);
  EXPECT_EQ(circle->Material()->bounciness, 0.8f);
  EXPECT_EQ(Body(bee)->Mass(), 2.0f);
  EXPECT_EQ(Body(world->FindByPath("/Line"))->BodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(Physics2D::OverlapPoint({0, -0.5f}, LayerBit(4))->Object().Name(), "Floor");
  float fastestUp = 0;
  // The upward speed peaks right after a bounce and then falls, so it is sampled after every
  // single step over 1.5 s instead of once at the end.
  for (int i = 0; i < 75; ++i) {
    Run(0.02f);
    fastestUp = std::max(fastestUp, Body(bee)->Velocity().y);
  }
  EXPECT_GT(fastestUp, 3.0f) << "bouncing on the bouncy floor";
}

TEST_F(Shapes, SettingsFromDataSetGravityAndTheMatrix) {
  DataLoader::LoadAssetsText(
      R"({"assets": [{"name": "Physics", "type": "Physics2DSettings",
                       "fields": {"gravity": [0, -5],
                                  "ignoreCollisions": [{"layerA": 7, "layerB": 8}]}}]})",
      "assets/physics.json", db);
  // The fixture's PhysicsWorld was built before these settings were loaded, so a new one is needed
  // to pick them up. The explicit reset matters: assignment alone would build the second on the
  // same world while the first still exists.
  physics.reset();
  physics = std::make_unique<PhysicsWorld>(*world);
  EXPECT_EQ(physics->Gravity(), Vec2(0, -5));
  // The data names the pair as 7 and 8; asking for 8 and 7 shows that the order does not matter.
  // Layer 7 against itself stays enabled.
  EXPECT_FALSE(physics->LayersCollide(8, 7));
  EXPECT_TRUE(physics->LayersCollide(7, 7));
  EXPECT_THROW(DataLoader::LoadAssetsText(
                   R"({"assets": [{"name": "Bad", "type": "Physics2DSettings",
                       "fields": {"ignoreCollisions": [{"layerA": 40, "layerB": 8}]}}]})",
                   "assets/bad.json", db),
               DataError);
}

// One component that must not load. The component text is pasted into a scene as is, so it has to
// be a complete JSON object.
struct BadData {
  const char* name;
  const char* component;
  const char* where;  // the JSON path the error must name
};

void PrintTo(const BadData& c, std::ostream* os) {
  *os << c.name;
}

// The last column is just the field name; the test puts "components[0]." before it. A required
// field that is missing altogether, as in PolygonWithoutPoints, is reported under its name too.
const BadData kBadData[] = {
    {"ZeroRadius", R"({"type": "CircleCollider2D", "radius": 0})", "radius"},
    {"NegativeRadius", R"({"type": "CircleCollider2D", "radius": -1})", "radius"},
    {"FlatBox", R"({"type": "BoxCollider2D", "size": [0, 1]})", "size"},
    {"TwoPointPolygon", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]})", "points"},
    {"PolygonWithoutPoints", R"({"type": "PolygonCollider2D"})", "points"},
    {"ZeroLengthSegment", R"({"type": "EdgeCollider2D", "points": [[0, 0], [0, 0]]})", "points"},
    {"NegativeEdgeRadius", R"({"type": "EdgeCollider2D", "edgeRadius": -0.1})", "edgeRadius"},
    {"UnknownBodyType", R"({"type": "Rigidbody2D", "bodyType": "Floating"})", "bodyType"},
    {"ZeroMass", R"({"type": "Rigidbody2D", "mass": 0})", "mass"},
};

class BadShapeData : public PhysicsTest, public ::testing::WithParamInterface<BadData> {};

TEST_P(BadShapeData, IsADataErrorNamingFileAndPath) {
  // The pasted component is the only one in the list, which is why the expected path has index 0.
  std::string scene = std::string(R"({"objects": [{"name": "Thing", "components": [)") +
                      GetParam().component + "]}]}";
  // Caught by hand because the message is checked as well as the type. FAIL returns from the test
  // by default and does not throw, so the handler below cannot swallow it.
  try {
    DataLoader::BuildSceneText(*world, scene, "scenes/bad.json");
    FAIL() << "loaded an impossible shape";
  } catch (const DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("scenes/bad.json"), std::string::npos) << what;
    EXPECT_NE(what.find(std::string("components[0].") + GetParam().where), std::string::npos)
        << what;
  }
  Run(0.1f);  // whatever the loader left behind never reaches Box2D
}

INSTANTIATE_TEST_SUITE_P(Physics, BadShapeData, ::testing::ValuesIn(kBadData),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink::test
