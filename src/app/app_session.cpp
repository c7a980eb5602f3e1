/*
 * Ties the session's members together in the constructor, then starts the runner ahead of the
 * sound system, which stays unmade when the start fails.
 */
#include "app/app_session.h"

#include "app/service_driving.h"

namespace inkguard {

AppSession::AppSession(const std::string& saveFolder) {
  world.dataFolder = saveFolder;
  world.assets = &db;
  ink::services::UseServices(&services);
}

bool AppSession::Start(const ink::RunSettings& run, const std::string& dataDir,
                       std::string& error) {
  if (!runner.Start(run, error)) return false;
  DriveServices(runner, world, services);
  audio.emplace(world, dataDir + "/sounds");
  return true;
}

}  // namespace inkguard
