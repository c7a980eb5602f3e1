// Feeds scene, template and asset text to the data loader. The kind follows the text, as a data
// folder's would: {"assets": ...} is an asset file, {"objects": ...} a scene, anything else a
// template (then checked like the start-up check does). Bad data must end in a DataError; any
// other exception, a crash or a leak is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/world.h"
#include "engine/data/data_loader.h"
#include "engine/data/json_parse.h"
#include "fuzz_support.h"

namespace {

enum class Kind { Scene, Template, Assets };

Kind KindOf(std::string_view text) {
  nlohmann::json j;
  if (!ink::TryParseJson(text, j).empty() || !j.is_object()) return Kind::Template;
  if (j.contains("assets")) return Kind::Assets;
  if (j.contains("objects")) return Kind::Scene;
  return Kind::Template;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ink::fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ink::AssetDatabase db;
  ink::World world;
  world.assets = &db;
  world.dataFolder = ink::fuzz::ScratchFolder();
  try {
    switch (KindOf(text)) {
      case Kind::Assets:
        ink::DataLoader::LoadAssetsText(text, "assets.json", db);
        break;
      case Kind::Scene:
        ink::DataLoader::BuildSceneText(world, text, "scene.json");
        break;
      case Kind::Template:
        ink::DataLoader::AddTemplateText(text, "fuzzed", "fuzzed.json", db);
        ink::DataLoader::CheckTemplates(db);
        break;
    }
  } catch (const ink::DataError&) {
  }
  ink::fuzz::ClearScratch();
  return 0;
}
