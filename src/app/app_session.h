#pragma once
// The pieces every run of the game is made of, the window's and a headless level run's alike:
// the world with its 2D and 3D physics, the asset database, the simulated outside services (in
// use for the run), the runner and the sound. Members are declared in the order they must go
// down in reverse: the sound and the runner before the services (their threads stopped and
// joined), the services before the world.

#include <optional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/asset.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics3d/physics_world_3d.h"
#include "engine/platform/app_runner.h"
#include "engine/services/service_clients.h"

namespace inkguard {

class AppSession {
 public:
  /// Saves and logs go to `saveFolder`, which must exist before anything is saved.
  explicit AppSession(const std::string& saveFolder);
  AppSession(const AppSession&) = delete;
  AppSession& operator=(const AppSession&) = delete;

  /// Starts the runner, lets it drive the services and opens the sound system on the data's
  /// sounds; false with `error` set when the runner cannot start.
  bool Start(const ink::RunSettings& run, const std::string& dataDir, std::string& error);

  ink::World world;
  ink::PhysicsWorld physics{world};
  ink::PhysicsWorld3D physics3d{world};  // after the 2D one: its hooks follow in each step
  ink::AssetDatabase db;
  ink::services::ServiceClients services;
  ink::AppRunner runner{world};
  std::optional<ink::AudioSystem> audio;  // made once the runner knows whether it is headless
};

}  // namespace inkguard
