#pragma once
// How components and assets read their data fields. Each type overrides Serialize(Fields&) and
// names its fields; the data loader hands in a Fields that reads them from JSON. A field that the
// data omits keeps its constructor value. A field of the wrong shape throws DataError naming the
// file, the JSON path and what was expected.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ink {

class SceneObject;
class Asset;
class BoundEvent;
class Template;

/// Bad data: the message names the file, the place and what was expected.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Fields {
 public:
  virtual ~Fields() = default;
  /// Whether the data names this field at all.
  virtual bool Has(std::string_view name) const = 0;
  /// "file: path" of the field, for error messages of callers that check values themselves.
  virtual std::string Where(std::string_view name) const = 0;

  virtual void Field(std::string_view name, bool& v) = 0;
  virtual void Field(std::string_view name, int& v) = 0;
  virtual void Field(std::string_view name, long long& v) = 0;
  virtual void Field(std::string_view name, float& v) = 0;
  virtual void Field(std::string_view name, double& v) = 0;
  virtual void Field(std::string_view name, std::string& v) = 0;
  virtual void Field(std::string_view name, Vec2& v) = 0;
  virtual void Field(std::string_view name, Vec3& v) = 0;
  virtual void Field(std::string_view name, Color& v) = 0;
  virtual void Field(std::string_view name, std::vector<int>& v) = 0;
  virtual void Field(std::string_view name, std::vector<float>& v) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& v) = 0;
  virtual void Field(std::string_view name, std::vector<Vec2>& v) = 0;
  virtual void Field(std::string_view name, BoundEvent& v) = 0;
  /// A map from text to int, as a JSON object.
  virtual void Field(std::string_view name, std::map<std::string, int>& v) = 0;
  /// An enumeration written as its value name (or its number); `names[i]` is value i.
  virtual void Enum(std::string_view name, int& v, const std::vector<std::string>& names) = 0;

  /// A reference to a scene object: {"object": "path"}; absolute from the scene root when it
  /// starts with "/", else relative to the root of the scene or template being loaded. Set is
  /// called once every object of the load exists.
  virtual void ObjectRef(std::string_view name, std::function<void(SceneObject*)> set) = 0;
  /// {"object": "path", "component": "Type"}: a component on that object (first of that type).
  virtual void ComponentRef(std::string_view name, std::string_view type,
                            std::function<void(EngineObject*)> set) = 0;
  /// {"asset": "Name"} or just "Name": an asset loaded from data/assets.
  virtual void AssetRef(std::string_view name, std::function<void(Asset*)> set) = 0;
  /// A list of asset references.
  virtual void AssetList(std::string_view name, std::function<void(Asset*)> add) = 0;
  /// {"template": "Name"} or just "Name": a template under data/templates.
  virtual void TemplateRef(std::string_view name, Template*& v) = 0;
  /// A list of records; `each` reads one record's fields.
  virtual void List(std::string_view name, const std::function<void(Fields& item)>& each) = 0;
  /// A nested record.
  virtual void Record(std::string_view name, const std::function<void(Fields& item)>& read) = 0;
};

/// Typed helpers over the untyped reference calls.
template <class T>
void FieldObject(Fields& f, std::string_view name, Ref<T>& ref) {
  if constexpr (std::is_same_v<T, SceneObject>) {
    f.ObjectRef(name, [&ref](SceneObject* o) { ref = o; });
  } else {
    f.ComponentRef(name, T::StaticType().Name(),
                   [&ref](EngineObject* o) { ref = dynamic_cast<T*>(o); });
  }
}

template <class T>
void FieldAsset(Fields& f, std::string_view name, T*& ptr) {
  std::string where = f.Where(name);
  f.AssetRef(name, [&ptr, where](Asset* a) {
    if (!a) return void(ptr = nullptr);
    ptr = dynamic_cast<T*>(a);
    if (!ptr) throw DataError(where + ": expected an asset of type " + T::StaticType().Name());
  });
}

template <class T>
void FieldAssets(Fields& f, std::string_view name, std::vector<T*>& list) {
  list.clear();
  f.AssetList(name, [&list](Asset* a) { list.push_back(a ? dynamic_cast<T*>(a) : nullptr); });
}

}  // namespace ink
