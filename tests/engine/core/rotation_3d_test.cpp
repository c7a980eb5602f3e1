// The 3D form of an object's rotation: composed down the tree, its twist about z shown as the
// 2D rotation, and a 2D rotation setting it back to a plain turn about z.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

using Rotation3DTest = test::WorldTest;

void ExpectSameRotation(Quat a, Quat b) {
  // q and -q are the same rotation.
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}

TEST_F(Rotation3DTest, ATiltUnderATurnedParentKeepsItsWorldRotationAndShowsItsTwist) {
  SceneObject* parent = world->CreateObject("Parent");
  parent->SetRotation(90);
  SceneObject* child = world->CreateObject("Child", parent);
  Quat wanted = Quat::AboutZ(40) * Quat::AxisAngle({1, 0, 0}, 30);
  child->SetRotation3D(wanted);
  ExpectSameRotation(child->Rotation3D(), wanted);
  ExpectSameRotation(child->LocalRotation3D(), Quat::AboutZ(-50) * Quat::AxisAngle({1, 0, 0}, 30));
  EXPECT_NEAR(child->Rotation(), 40.0f, 1e-3f) << "the 2D view shows the twist about z";
  child->SetParent(nullptr);
  ExpectSameRotation(child->Rotation3D(), wanted);
}

TEST_F(Rotation3DTest, A2DRotationIsATurnAboutZAndReplacesATilt) {
  SceneObject* o = world->CreateObject("o");
  o->SetRotation(30);
  ExpectSameRotation(o->Rotation3D(), Quat::AboutZ(30));
  o->SetRotation3D(Quat::AxisAngle({0, 1, 0}, 60));
  unsigned version = o->TransformVersion();
  o->SetLocalRotation(25);
  ExpectSameRotation(o->Rotation3D(), Quat::AboutZ(25));
  EXPECT_NE(o->TransformVersion(), version);
  Vec3 x = Quat::AboutZ(90).Rotate({1, 0, 0});
  EXPECT_NEAR(x.x, 0.0f, 1e-6f);
  EXPECT_NEAR(x.y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace ink
