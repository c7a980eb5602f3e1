#include "app/game_data.h"

#include <filesystem>

#include "engine/canvas/localization.h"
#include "engine/core/asset.h"
#include "engine/data/data_loader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/services/service_clients.h"

namespace inkguard {

void LoadGameData(const std::string& dataDir, ink::AssetDatabase& db) {
  ink::Sprite::folder = dataDir + "/sprites";
  ink::SpriteLibrary::LoadFolder(dataDir + "/sprites", db);
  ink::DataLoader::LoadAll(dataDir, db);
  ink::DataLoader::CheckTemplates(db);
  ink::Localization::LoadFolder(dataDir + "/localization");
  // How the simulated outside services answer (succeed, fail, delay) is data too.
  // A data folder without them keeps the defaults: every service succeeds.
  const std::string services = dataDir + "/services/services.json";
  if (std::filesystem::exists(services))
    ink::services::LoadServiceSettings(services, ink::services::Services());
}

}  // namespace inkguard
