/*
 * Plays the same crowded physics scene twice in one process and compares where everything ended,
 * byte for byte. Each Play call builds its own World and PhysicsWorld, drives 400 frames through
 * World::Frame and flattens the final poses into one float list. The contact hook changes
 * velocities during the run, so a difference in contact order can reach the result too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace ink::test {
namespace {

/// Kicks whatever it touches, so the contact hooks feed back into the simulation.
class Kicker : public Component {
 public:
  // Sets the velocity outright instead of adding to it, so with several contacts in one step the
  // last hook called decides. That makes the order of callbacks part of what is compared.
  void OnContactBegin2D(const Contact2D& c) override {
    if (Rigidbody2D* rb = Object().GetComponent<Rigidbody2D>()) rb->SetVelocity(c.normal * 3);
  }
};

/// A level-like world: a floor, a stroke, bees that bounce off it, wind through it. Returns
/// every body's final pose.
std::vector<float> Play() {
  World world;
  PhysicsWorld physics(world);
  SceneObject* floor = world.CreateObject("Floor");
  floor->SetPosition({0, -4});
  floor->AddComponent<BoxCollider2D>()->SetSize({30, 1});
  SceneObject* line = world.CreateObject("Line");
  auto* rb = line->AddComponent<Rigidbody2D>();
  auto* edge = line->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(0.1f);
  std::vector<Vec2> points;
  // The x values run from -3 to 2.85 in steps of 0.15. Each circle has the edge's radius and sits
  // on one of its points.
  for (int i = 0; i < 40; ++i) {
    points.push_back({-3.0f + 0.15f * i, 0.4f * std::sin(0.3f * i)});
    auto* c = line->AddComponent<CircleCollider2D>();
    c->SetOffset(points.back());
    c->SetRadius(0.1f);
  }
  edge->SetPoints(points);
  // The order fixes both the pose layout and the index used below: the line is 0, bee i is 1 + 2i
  // and its wind is 2 + 2i.
  std::vector<SceneObject*> movers{line};
  for (int i = 0; i < 12; ++i) {
    SceneObject* bee = world.CreateObject("Bee");
    bee->SetPosition({-4.0f + 0.7f * i, 3.0f + 0.3f * (i % 3)});
    auto* b = bee->AddComponent<Rigidbody2D>();
    b->SetGravityScale(i % 2 ? 0.0f : 1.0f);
    b->SetVelocity({0.5f * (i % 5) - 1.0f, -2.0f});
    bee->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    bee->AddComponent<Kicker>();
    auto* wind = world.CreateObject("Wind");
    wind->SetPosition({6, -1.0f + 0.2f * i});
    auto* w = wind->AddComponent<Rigidbody2D>();
    w->SetGravityScale(0);
    w->SetVelocity({-2, 0});
    auto* wc = wind->AddComponent<CircleCollider2D>();
    wc->SetRadius(0.05f);
    wc->SetIsTrigger(true);
    movers.push_back(bee);
    movers.push_back(wind);
  }
  for (int frame = 0; frame < 400; ++frame) {
    // Frames 0, 3, 6 and so on take the longer 1/45 s.
    world.Frame(frame % 3 ? 1.0f / 60.0f : 1.0f / 45.0f);  // uneven frames, fixed steps
    // Index 3 is the bee with i = 1, one of the weightless ones; it is moved by hand in mid-run.
    if (frame == 60) movers[3]->SetPosition({0, 5});
  }
  std::vector<float> poses;
  for (SceneObject* o : movers) {
    poses.push_back(o->Position().x);
    poses.push_back(o->Position().y);
    poses.push_back(o->Rotation());
  }
  (void)rb;
  return poses;
}

TEST(PhysicsDeterminism, TheSameInputsGiveTheSamePosesBitForBit) {
  Log::SetEcho(false);
  std::vector<float> first = Play();
  std::vector<float> second = Play();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats, as 0.0 and -0.0 differ here. The size check
  // above must stay fatal, since this reads first.size() floats from both lists.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // Index 1 is the line's y, because the line is the first mover and each mover adds x, y and
  // rotation.
  EXPECT_NE(first[1], 0.0f) << "the stroke moved";
}

}  // namespace
}  // namespace ink::test
