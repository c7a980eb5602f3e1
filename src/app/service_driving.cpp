/*
 * Puts a headless run's services on the simulated clock, then gives the runner a hook that passes
 * them the world's frame count and unscaled delta between frames.
 */
#include "app/service_driving.h"

#include "engine/core/world.h"
#include "engine/platform/app_runner.h"
#include "engine/services/service_clients.h"

namespace inkguard {

void DriveServices(ink::AppRunner& runner, ink::World& world,
                   ink::services::ServiceClients& services) {
  if (runner.Headless()) services.RunOnSimulatedClock();
  runner.SetBetweenFrames([&world, &services] {
    const ink::Time& time = world.GetTime();
    services.BetweenFrames(time.frameCount, time.unscaledDeltaTime);
  });
}

}  // namespace inkguard
