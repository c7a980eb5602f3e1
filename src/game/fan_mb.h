#pragma once
// FanMB: a fan. When started it emits, every 100 ms, a vertical column of 20 wind particles from
// the shared pool, flying towards the fan's left; each goes back to the pool 3 s after launch.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace ink {

class FanMB : public Component {
  INK_OBJECT(FanMB, Component)
 public:
  void OnStarted() override;
  /// Starts an endless emission loop that ends when the fan's object is destroyed. Reached
  /// through data bindings; a second call starts a second loop.
  void StartFan();

  /// Where particle i of a burst starts, relative to the fan: a vertical column.
  static Vec2 BurstOffset(int i);

 private:
  friend Routine FanLoop(Ref<FanMB> fan);
  void EmitBurst();

  const float _projectileCount = 20;
  const float _projectileSpeed = 2;
  const float _projectileTickCount = 0.1f;
  const float _projectileLifeTime = 3;
  int _projectileTickCountInMilliseconds = 0;
  int _projectileLifeTimeCountInMilliseconds = 0;
};

}  // namespace ink
