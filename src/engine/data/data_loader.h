#pragma once
// Loading the game's data: assets (data/assets/*.json), templates (data/templates/**/*.json)
// and scenes (data/scenes/*.json). Every error is a DataError whose message names the file, the
// JSON path and what was expected; a failed load leaves nothing half-built behind.
//
// Asset file:    {"assets": [{"name": "Coins", "type": "IntVariable", "fields": {"value": 0}}]}
// Template file: one object (below); the template's name is the file's stem.
// Scene file:    {"objects": [object, ...]}
// Object:        {"name": "Bee", "active": true, "tag": "Enemy", "layer": 8,
//                 "position": [x, y] or [x, y, z], "rotation": degrees, "scale": [sx, sy],
//                 "components": [{"type": "CircleCollider2D", "enabled": true, "radius": 0.2}],
//                 "children": [object, ...]}
//                or {"template": "Bee", "name": ..., "position": ..., "active": ...} to clone a
//                template in place (name, placement and active flag override the template's).
// References inside fields: {"object": "Path/To"} (relative to the scene or template root; "/"
// starts from the world's roots; "." is the template root), plus "component": "Type" for a
// component, {"asset": "Name"} or just "Name" for assets and templates.

#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "engine/core/world.h"
#include "engine/data/template.h"

namespace ink {

class DataLoader {
 public:
  /// Loads every asset file under dir/assets and every template under dir/templates into db,
  /// then sets their references and runs their OnLoaded. Throws DataError.
  static void LoadAll(const std::string& dataDir, AssetDatabase& db);
  /// Loads the assets in one JSON text (tests, tools). `file` names it in errors.
  static void LoadAssetsText(std::string_view text, const std::string& file, AssetDatabase& db);
  /// Adds a template from a JSON text under `name`.
  static Template* AddTemplateText(std::string_view text, const std::string& name,
                                   const std::string& file, AssetDatabase& db);
  /// Builds every template once in a scratch world, without running hooks, so that unknown
  /// types, missing templates, bad fields and broken paths surface at start-up.
  static void CheckTemplates(const AssetDatabase& db);

  /// Builds a scene's objects into the world (no unload): the whole tree first, then the hooks.
  static void BuildSceneText(World& world, std::string_view text, const std::string& file);
  static void BuildSceneFile(World& world, const std::string& path);
  /// Loads dataDir/scenes/<name>.json as the new scene (old roots go unless marked to stay).
  static void LoadScene(World& world, const std::string& dataDir, const std::string& name);

  /// Reads a whole regular file; throws DataError naming it when it cannot, or when a folder, a
  /// FIFO or a device stands there.
  static std::string ReadFile(const std::string& path);
};

}  // namespace ink
