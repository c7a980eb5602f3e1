/*
 * Blows wind by taking particles from the level controller's pool in bursts and giving them back
 * later. StartFan launches a task that repeats EmitBurst, and each burst is handed to a second
 * task that waits out its life and returns it. OnStarted has to run before the loop, because it
 * works out the milliseconds that both tasks wait for.
 */
#include "game/fan_mb.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "framework/pool_system.h"
#include "game/game_content.h"
#include "game/wind_mb.h"

namespace ink {

INK_TYPE(FanMB, Component) {
  b.Method("StartFan", &FanMB::StartFan);
}

namespace {

// Returns a burst's particles once their life is over, whether or not they hit something. One
// wait per burst rather than per particle: the 20 of a burst leave together and come back
// together, and a fan keeps up to 30 bursts in flight.
Routine ReturnLater(std::vector<Ref<WindMB>> particles, int ms) {
  co_await WaitMs(ms);
  for (const Ref<WindMB>& particle : particles) {
    try {
      // The pool is looked up after the wait, not captured before it, so a pool that is gone by
      // then ends the return.
      auto& pool = GameContent::Instance()->windPool;
      if (!pool) co_return;
      pool->Return(particle);
    } catch (const std::exception&) {
      Log::Error("WindMB was destroyed before it could be returned to the pool.");
    }
  }
}

}  // namespace

Routine FanLoop(Ref<FanMB> fan) {
  // The reference is resolved again after every wait, so a fan destroyed in between ends the loop.
  while (FanMB* f = fan.Get()) {
    try {
      f->EmitBurst();
    } catch (const std::exception& e) {
      Log::Error(std::string("The fan stopped blowing: ") + e.what());
      co_return;
    }
    co_await WaitMs(f->_projectileTickCountInMilliseconds);
  }
}

Vec2 FanMB::BurstOffset(int i) {
  // Particle 0 starts 0.5 below the fan, particle 10 level with it and particle 19 0.45 above.
  return {0, static_cast<float>(i) * 0.05f - 0.5f};
}

void FanMB::OnStarted() {
  _projectileTickCountInMilliseconds = static_cast<int>(_projectileTickCount * 1000.0f);
  _projectileLifeTimeCountInMilliseconds = static_cast<int>(_projectileLifeTime * 1000.0f);
  // About 3 * 20 / 0.1 = 600 particles, the number in the air once the first burst comes back.
  int inFlight = static_cast<int>(_projectileLifeTime * _projectileCount / _projectileTickCount);
  if (auto& pool = GameContent::Instance()->windPool) {
    pool->FillPool(inFlight);
  } else {
    Log::Error("FanMB " + Object().Name() + ": the level controller has no wind pool.");
  }
}

void FanMB::StartFan() {
  RunTask(FanLoop(this));
}

void FanMB::EmitBurst() {
  auto& poolPtr = GameContent::Instance()->windPool;
  if (!poolPtr) throw std::runtime_error("the level controller has no wind pool");
  auto& pool = *poolPtr;
  Vec3 origin = Object().Position();
  Vec2 left = -Rotate(Vec2{1, 0}, Object().Rotation()) * _projectileSpeed;
  std::vector<Ref<WindMB>> burst;
  for (int i = 0; static_cast<float>(i) < _projectileCount; ++i) {
    WindMB* particle = pool.Get();
    burst.push_back(particle);
    SceneObject& o = particle->Object();
    o.SetName("Wind " + std::to_string(Random::Range(0, 1000)));
    Vec2 offset = BurstOffset(i);
    // The offset is not rotated: a turned fan changes the flight direction, but its column stays
    // vertical.
    o.SetPosition(Vec3(origin.x + offset.x, origin.y + offset.y, origin.z));
    if (Rigidbody2D* body = particle->rb.Get()) body->SetVelocity(left);
  }
  RunTask(ReturnLater(std::move(burst), _projectileLifeTimeCountInMilliseconds));
}

}  // namespace ink
