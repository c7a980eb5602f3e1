/*
 * Fills the asset database from one folder, first with sprites described in JSON, then with a
 * plain picture sprite for each PNG whose name is still free. A bad file stops the load with an
 * exception, and what was added before it stays in the database.
 */
#include "engine/render/sprite_library.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/asset.h"
#include "engine/data/data_loader.h"
#include "engine/render/sprite.h"

namespace ink {

namespace fs = std::filesystem;

namespace {
// The extension must match exactly, including case, and subfolders are not searched. The folder
// must exist, since the iterator throws otherwise.
std::vector<fs::path> FilesWithExtension(const fs::path& dir, const char* ext) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  std::sort(out.begin(), out.end());  // the same order on every machine
  return out;
}
}  // namespace

void SpriteLibrary::LoadFolder(const std::string& folder, AssetDatabase& db) {
  // Set before anything loads, because Sprite::OnLoaded builds picture paths from it.
  Sprite::folder = folder;
  if (!fs::is_directory(folder)) return;
  // Described sprites first: a description may name a picture and take the picture's name.
  for (const fs::path& p : FilesWithExtension(folder, ".json"))
    DataLoader::LoadAssetsText(DataLoader::ReadFile(p.string()), p.string(), db);
  for (const fs::path& p : FilesWithExtension(folder, ".png")) {
    std::string name = p.stem().string();
    if (db.Find(name)) continue;
    std::string error;
    auto s = Sprite::FromPngFile(name, p.string(), error);
    if (!s) throw DataError(error);
    s->image = p.filename().string();
    db.Add(std::move(s));
  }
}

}  // namespace ink
