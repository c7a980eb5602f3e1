// inkguard: loads the game's data, builds the first scene and runs the frame loop, in a window
// or headless.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/data_loader.h"

namespace {

std::string UserDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/inkguard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/inkguard";
  return ".";
}

int Run(const inkguard::Options& opt) {
  ink::World world;
  world.dataFolder = opt.saveDir.empty() ? UserDataFolder() : opt.saveDir;
  std::filesystem::create_directories(world.dataFolder);
  ink::AssetDatabase db;
  world.assets = &db;
  ink::DataLoader::LoadAll(opt.dataDir, db);
  ink::DataLoader::CheckTemplates(db);
  ink::DataLoader::LoadScene(world, opt.dataDir, opt.scene);
  const float dt = 1.0f / 60.0f;
  for (long long i = 0; opt.frames < 0 || i < opt.frames; ++i) world.Frame(dt);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  inkguard::Options opt;
  std::string error;
  if (!inkguard::ParseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "inkguard: %s\n%s", error.c_str(), inkguard::Usage().c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(inkguard::Usage().c_str(), stdout);
    return 0;
  }
  try {
    return Run(opt);
  } catch (const ink::DataError& e) {
    std::fprintf(stderr, "inkguard: bad data: %s\n", e.what());
    return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "inkguard: %s\n", e.what());
    return 1;
  }
}
