#pragma once
// Internal to the data loader: Fields read from a JSON object. Only data/*.cpp include this.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/data/template.h"

namespace ink {

using Json = nlohmann::json;

struct Template::Data {
  Json root;
};

/// Where the references of one scene or template clone resolve.
struct Resolver {
  World* world = nullptr;
  const AssetDatabase* db = nullptr;
  SceneObject* root = nullptr;           // a template clone's root, for relative paths
  std::vector<SceneObject*> sceneRoots;  // a scene's own roots, for relative paths
  bool skipAbsolute = false;             // checking a template alone: the live scene is not there

  SceneObject* ResolvePath(const std::string& path) const;
  /// The asset of that name in `db`, or null. Remembers where each name was found, so a clone
  /// full of sprites does not walk the whole database once per sprite.
  Asset* ResolveAsset(const std::string& name) const;
};

/// What one load (a scene, a template clone, an asset batch) shares: the file for messages,
/// the resolver of its paths, and the fix-ups that run once every object of the whole load exists.
struct LoadContext {
  std::string file;
  std::string path = "$";  // the JSON path being read; one buffer for the whole walk (PathStep)
  std::shared_ptr<Resolver> resolver;
  std::shared_ptr<std::vector<std::function<void()>>> fixups;
  int depth = 0;  // template nesting, against cycles

  Asset* ResolveAsset(const std::string& name) const { return resolver->ResolveAsset(name); }
  void Defer(std::function<void()> f) { fixups->push_back(std::move(f)); }
};

/// Extends a JSON path by one step (".key[index]") while it lives. The walk of a tree shares one
/// buffer, so a deep tree costs no copy of its path per level.
class PathStep {
 public:
  PathStep(std::string& path, std::string_view key, size_t index)
      : path_(path), size_(path.size()) {
    path_ += '.';
    path_ += key;
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
  }
  ~PathStep() { path_.resize(size_); }
  PathStep(const PathStep&) = delete;
  PathStep& operator=(const PathStep&) = delete;

 private:
  std::string& path_;
  size_t size_;
};

/// Whether `j` is an integer from `lo` to `hi`. Checked on the JSON value itself, before any
/// conversion: converted first, 4294967296 becomes 0 in 32 bits and 2^64-1 becomes -1 in 64.
bool IsIntegerIn(const Json& j, long long lo, long long hi);
/// Whether `j` is a number that a float holds (1e39 would become infinity).
bool IsFloat(const Json& j);

class JsonFields : public Fields {
 public:
  JsonFields(const Json& obj, std::string path, LoadContext& ctx,
             std::initializer_list<std::string_view> skip = {});
  /// Throws when the object holds a key that no Field call read (a typo in the data).
  void CheckAllRead(const std::string& what) const;

  bool Has(std::string_view name) const override;
  std::string Where(std::string_view name) const override;
  void Field(std::string_view name, bool& v) override;
  void Field(std::string_view name, int& v) override;
  void Field(std::string_view name, long long& v) override;
  void Field(std::string_view name, float& v) override;
  void Field(std::string_view name, double& v) override;
  void Field(std::string_view name, std::string& v) override;
  void Field(std::string_view name, Vec2& v) override;
  void Field(std::string_view name, Vec3& v) override;
  void Field(std::string_view name, Color& v) override;
  void Field(std::string_view name, std::vector<int>& v) override;
  void Field(std::string_view name, std::vector<float>& v) override;
  void Field(std::string_view name, std::vector<std::string>& v) override;
  void Field(std::string_view name, std::vector<Vec2>& v) override;
  void Field(std::string_view name, BoundEvent& v) override;
  void Field(std::string_view name, std::map<std::string, int>& v) override;
  void Enum(std::string_view name, int& v, const std::vector<std::string>& names) override;
  void ObjectRef(std::string_view name, std::function<void(SceneObject*)> set) override;
  void ComponentRef(std::string_view name, std::string_view type,
                    std::function<void(EngineObject*)> set) override;
  void AssetRef(std::string_view name, std::function<void(Asset*)> set) override;
  void AssetList(std::string_view name, std::function<void(Asset*)> add) override;
  void TemplateRef(std::string_view name, Template*& v) override;
  void List(std::string_view name, const std::function<void(Fields& item)>& each) override;
  void Record(std::string_view name, const std::function<void(Fields& item)>& read) override;

  [[noreturn]] void Fail(std::string_view name, const std::string& expected) const;

 private:
  const Json* Get(std::string_view name);
  void ReadCallArg(const Json& a, const std::string& where, BoundEvent& ev, size_t index);
  std::string Sub(std::string_view name) const;

  const Json& obj_;
  std::string path_;
  LoadContext& ctx_;
  std::vector<std::string_view> skip_;    // keys read by someone else (a component's "type")
  std::vector<const std::string*> read_;  // keys of obj_ that a Field call found
};

// Readers shared by the fields and the object builder.
Vec2 ReadVec2(const Json& j, const std::string& where);
Vec3 ReadVec3(const Json& j, const std::string& where);
Color ReadColor(const Json& j, const std::string& where);
/// A reference written {"object": ...}/{"asset": ...} or a bare name, turned into a Value later.
void ReadValueRef(const Json& j, const std::string& where, LoadContext& ctx,
                  std::function<void(Value)> set);

}  // namespace ink
