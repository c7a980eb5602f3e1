#pragma once
// How a run drives its simulated service clients: in a headless run they count simulated time,
// moved on between frames by each frame's unscaled time, so a run repeats exactly; in a window
// they keep real threads and real time. Either way each ended frame is noted for what the
// workers record.

namespace ink {
class AppRunner;
class World;
namespace services {
struct ServiceClients;
}
}  // namespace ink

namespace inkguard {

/// Main thread, after the runner has started (it knows then whether the run is headless) and
/// before the scene loads (before the first service request). `world` and `services` outlive
/// the runner's frames.
void DriveServices(ink::AppRunner& runner, ink::World& world,
                   ink::services::ServiceClients& services);

}  // namespace inkguard
