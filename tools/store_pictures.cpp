// Writes every skin's store picture (store_picture.h) into <data>/sprites/skins/; run it after
// changing a skin's parts and commit the pictures. Usage: store_pictures [data-dir]

#include <cstdio>
#include <string>

#include "engine/core/asset.h"
#include "engine/data/data_loader.h"
#include "engine/render/png_codec.h"
#include "engine/render/sprite.h"
#include "game/player_skin.h"
#include "store_picture.h"

// Loads the skin assets into a local database, then draws and saves the skins one at a time, all
// with the same eyes sprite. The first exception ends the run with status 1, and pictures saved
// before it stay on disk.
int main(int argc, char** argv) {
  std::string data = argc > 1 ? argv[1] : INKGUARD_DATA_DIR;
  try {
    ink::Sprite::folder = data + "/sprites";
    ink::AssetDatabase db;
    std::string skins = data + "/assets/skins.json";
    ink::DataLoader::LoadAssetsText(ink::DataLoader::ReadFile(skins), skins, db);
    const ink::Sprite* eyes = db.Get<ink::Sprite>("EyeOpen");
    // Checked before the loop because the drawing takes the eyes by reference; a failure here
    // writes no picture.
    if (!eyes) throw std::runtime_error(skins + ": no sprite named EyeOpen");
    for (const ink::PlayerSkin* skin : db.All<ink::PlayerSkin>()) {
      // With data "data", a skin named "Cat" goes to data/sprites/skins/CatStore.png.
      std::string path = data + "/sprites/skins/" + skin->Name() + "Store.png";
      std::string error;
      if (!ink::WritePngFile(path, ink::DrawStorePicture(*skin, *eyes, ink::kStorePictureSize),
                             error))
        throw std::runtime_error(error);
      // Reached only after a successful write, so standard output lists just the finished
      // pictures.
      std::printf("%s\n", path.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "store_pictures: %s\n", e.what());
    return 1;
  }
  return 0;
}
