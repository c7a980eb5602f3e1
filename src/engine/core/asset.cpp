/*
 * Stores owned assets in the order added and finds them by linear scan.
 */
#include "engine/core/asset.h"

namespace ink {

INK_TYPE(Asset, EngineObject) {}

Asset* AssetDatabase::Add(std::unique_ptr<Asset> asset) {
  // A refused asset is destroyed on return, with its parameter.
  if (!asset || Find(asset->Name())) return nullptr;
  assets_.push_back(std::move(asset));
  return assets_.back().get();
}

Asset* AssetDatabase::Find(std::string_view name) const {
  for (auto& a : assets_)
    if (a->Name() == name) return a.get();
  return nullptr;
}

}  // namespace ink
