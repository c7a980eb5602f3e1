#pragma once
// Internal to src/engine/physics3d: Bullet's world and the objects built from the scene, owned
// by PhysicsWorld3D.

#include <memory>
#include <vector>

#include "engine/physics3d/bullet_internal.h"
#include "engine/physics3d/physics_world_3d.h"

namespace ink {

struct PhysicsWorld3D::Bullet {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

/// One collision object in Bullet's world, with the shapes it uses (a body's compound last).
struct PhysicsWorld3D::Built {
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCollisionObject> object;
};

}  // namespace ink
