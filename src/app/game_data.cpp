#include "app/game_data.h"

#include "engine/canvas/localization.h"
#include "engine/core/asset.h"
#include "engine/data/data_loader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"

namespace inkguard {

void LoadGameData(const std::string& dataDir, ink::AssetDatabase& db) {
  ink::Sprite::folder = dataDir + "/sprites";
  ink::SpriteLibrary::LoadFolder(dataDir + "/sprites", db);
  ink::DataLoader::LoadAll(dataDir, db);
  ink::DataLoader::CheckTemplates(db);
  ink::Localization::LoadFolder(dataDir + "/localization");
}

}  // namespace inkguard
