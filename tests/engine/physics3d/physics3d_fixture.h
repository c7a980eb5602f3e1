#pragma once
// A fresh world with its 3D physics per test, a recorder of the 3D hooks, and builders.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_world_3d.h"
#include "engine/physics3d/rigidbody.h"
#include "support/world_fixture.h"

namespace ink::test {

/// Records every 3D contact and overlap hook its object receives.
class Hook3DRecorder : public Component {
 public:
  struct Call {
    std::string hook;
    SceneObject* other = nullptr;
    Collider* otherCollider = nullptr;
    Vec3 normal;
    std::vector<Vec3> points;
  };
  std::vector<Call> calls;

  int Count(const std::string& hook) const {
    int n = 0;
    for (const Call& c : calls) n += c.hook == hook;
    return n;
  }
  const Call* First(const std::string& hook) const {
    for (const Call& c : calls)
      if (c.hook == hook) return &c;
    return nullptr;
  }
  void OnContactBegin(const Contact& c) override { Add("ContactBegin", c); }
  void OnContactStay(const Contact& c) override { Add("ContactStay", c); }
  void OnContactEnd(const Contact& c) override { Add("ContactEnd", c); }
  void OnOverlapBegin(Collider* o) override {
    calls.push_back({"OverlapBegin", &o->Object(), o, {}, {}});
  }
  void OnOverlapStay(Collider* o) override {
    calls.push_back({"OverlapStay", &o->Object(), o, {}, {}});
  }
  void OnOverlapEnd(Collider* o) override {
    calls.push_back({"OverlapEnd", &o->Object(), o, {}, {}});
  }

 private:
  void Add(const char* hook, const Contact& c) {
    calls.push_back({hook, c.otherObject, c.otherCollider, c.normal, c.points});
  }
};

class Physics3DTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    physics = std::make_unique<PhysicsWorld3D>(*world);
  }
  void TearDown() override {
    physics.reset();
    WorldTest::TearDown();
  }
  /// n fixed steps of 0.02 s (one per frame).
  void Steps(int n) { Frames(n, 0.02f); }
  /// A static box (no body) of `size` at `at`.
  SceneObject* Ground(Vec3 at = {0, 0, 0}, Vec3 size = {10, 1, 10}) {
    SceneObject* o = world->CreateObject("Ground");
    o->SetPosition(at);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  /// A dynamic unit box at `at`.
  SceneObject* Crate(Vec3 at, const std::string& name = "Crate") {
    SceneObject* o = world->CreateObject(name);
    o->SetPosition(at);
    o->AddComponent<Rigidbody>();
    o->AddComponent<BoxCollider>();
    return o;
  }

  std::unique_ptr<PhysicsWorld3D> physics;
};

}  // namespace ink::test
