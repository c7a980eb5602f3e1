#pragma once
// Data assets: named records loaded from data/assets (variables, select groups, level assets,
// settings). The AssetDatabase owns them for the life of the game.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace ink {

class Asset : public EngineObject {
  INK_OBJECT(Asset, EngineObject)
 public:
  const std::string& Name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Reads the data fields; subclasses call Super::Serialize first.
  virtual void Serialize(Fields&) {}
  /// Runs once every asset of the database is loaded and its references are set.
  virtual void OnLoaded() {}

 private:
  std::string name_;
};

class AssetDatabase {
 public:
  /// Takes ownership; the name must be unique (a second asset of one name is refused).
  Asset* Add(std::unique_ptr<Asset> asset);
  /// Null when no asset has that name.
  Asset* Find(std::string_view name) const;
  template <class T>
  T* Get(std::string_view name) const {
    return dynamic_cast<T*>(Find(name));
  }
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (auto& a : assets_)
      if (auto t = dynamic_cast<T*>(a.get())) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<Asset>>& Assets() const { return assets_; }
  void Clear() { assets_.clear(); }

 private:
  std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace ink
