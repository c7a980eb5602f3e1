/*
 * Attaches a PhysicsWorld to the world that WorldTest sets up, and removes it before that world is
 * torn down. A test places objects with the builders, advances time with Run, then reads results
 * through Body, through queries or from a HookRecorder it added to an object. Builders return
 * plain pointers to objects created through the world.
 */
#pragma once
// A fresh world with its physics per test, and small builders for bodies and colliders.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/world_fixture.h"

namespace ink::test {

/// Records every contact and overlap hook its object receives.
class HookRecorder : public Component {
 public:
  // Overlap hooks fill in only the name and the other object. The pointer is not owned, so follow
  // it only while that object lives.
  struct Call {
    std::string hook;
    SceneObject* other = nullptr;
    Vec2 normal;
    size_t points = 0;
  };
  std::vector<Call> calls;

  // Names are matched exactly and carry no "On" or "2D": OnOverlapBegin2D is recorded as
  // "OverlapBegin". A misspelt name gives 0, not an error.
  int Count(const std::string& hook) const {
    int n = 0;
    for (const Call& c : calls) n += c.hook == hook;
    return n;
  }
  // The result points into the vector, so a hook recorded later may invalidate it. Use it before
  // running more frames.
  const Call* First(const std::string& hook) const {
    for (const Call& c : calls)
      if (c.hook == hook) return &c;
    return nullptr;
  }
  void OnContactBegin2D(const Contact2D& c) override { Add("ContactBegin", c); }
  void OnContactStay2D(const Contact2D& c) override { Add("ContactStay", c); }
  void OnContactEnd2D(const Contact2D& c) override { Add("ContactEnd", c); }
  void OnOverlapBegin2D(Collider2D* o) override {
    calls.push_back({"OverlapBegin", &o->Object(), {}, 0});
  }
  void OnOverlapStay2D(Collider2D* o) override {
    calls.push_back({"OverlapStay", &o->Object(), {}, 0});
  }
  void OnOverlapEnd2D(Collider2D* o) override {
    calls.push_back({"OverlapEnd", &o->Object(), {}, 0});
  }

 private:
  void Add(const char* hook, const Contact2D& c) {
    calls.push_back({hook, c.otherObject, c.normal, c.points.size()});
  }
};

class PhysicsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Needs the base SetUp first, because it dereferences the world.
    physics = std::make_unique<PhysicsWorld>(*world);
  }
  void TearDown() override {
    // The physics was built on a reference to the world, so it has to go first.
    physics.reset();
    WorldTest::TearDown();
  }

  /// Runs `seconds` of frames at 1/50 s, one physics step each.
  void Run(float seconds) { Frames(static_cast<int>(seconds * 50.0f + 0.5f), 0.02f); }

  // The layer is an index, not a mask; queries select it with LayerBit(layer).
  SceneObject* Object(const std::string& name, Vec2 at, int layer = 0) {
    SceneObject* o = world->CreateObject(name);
    o->SetPosition(at);
    o->SetLayer(layer);
    return o;
  }
  /// A static box (no body of its own).
  SceneObject* Ground(Vec2 at = {0, -0.5f}, Vec2 size = {20, 1}, int layer = 0) {
    SceneObject* o = Object("Ground", at, layer);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  /// A dynamic ball.
  SceneObject* Ball(Vec2 at, float radius = 0.5f, int layer = 0) {
    SceneObject* o = Object("Ball", at, layer);
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
  }
  // Meant for objects that were given a Rigidbody2D, which Ground does not add.
  static Rigidbody2D* Body(SceneObject* o) { return o->GetComponent<Rigidbody2D>(); }

  std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace ink::test
