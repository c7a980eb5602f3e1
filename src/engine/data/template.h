#pragma once
// Templates: object trees described in data/templates, cloned under a parent at run time.

#include <memory>
#include <string>

#include "engine/core/asset.h"

namespace ink {

class SceneObject;
class World;

class Template : public Asset {
  INK_OBJECT(Template, Asset)
 public:
  Template();
  ~Template() override;
  /// The file it was read from, for error messages.
  std::string file;
  /// The parsed tree, kept by the data loader (opaque here).
  struct Data;
  std::shared_ptr<Data> data;
};

/// Clones a template under `parent` (null: at the scene root), keeping the template's local
/// placement; its hooks run as for objects added at run time. Throws DataError on bad data.
SceneObject* Instantiate(const Template& t, SceneObject* parent);
/// Clones under a parent at a world position.
SceneObject* Instantiate(const Template& t, SceneObject* parent, Vec3 position);

}  // namespace ink
