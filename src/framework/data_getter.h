#pragma once
// The registry of data assets: keyed entries read by key and expected type, and registered
// assets read by type. At its creation it loads every registered ILoadable in list order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "framework/singleton.h"

namespace ink {

/// Marker of the assets the registry lists.
class IGetter {
 public:
  virtual ~IGetter() = default;
};

/// Marker of asset types of which one registered asset is expected.
class IGetterSingleton : public IGetter {};

/// Registered assets that restore persisted state when the registry is created.
class ILoadable : public Asset, public IGetter {
  INK_OBJECT(ILoadable, Asset)
 public:
  /// Answered by each subclass; nothing reads it (the load order is the list order).
  virtual int priority() const = 0;
  virtual void Load() = 0;

 protected:
  ILoadable() = default;
};

/// One keyed registry entry.
struct GettableItem {
  std::string key;
  Ref<EngineObject> value;
};

class DataGetter : public Singleton<DataGetter> {
  INK_OBJECT(DataGetter, Component)
 public:
  std::vector<GettableItem> GettableItems;
  std::vector<Asset*> IGetters;  // null entries are skipped

  /// The asset under `key` (letter case ignored) as T; warns and yields null when the key is
  /// missing or its asset is not a T. Only the first entry with the key counts.
  template <class T>
  T* GetGettable(std::string_view key) const {
    for (const GettableItem& item : GettableItems) {
      if (!EqualsIgnoreCase(item.key, key)) continue;
      EngineObject* v = item.value.Get();
      if (T* t = v ? dynamic_cast<T*>(v) : nullptr) return t;
      Log::Warning("Key " + std::string(key) + " is not of type " + T::StaticType().Name());
      return nullptr;
    }
    Log::Warning("Key " + std::string(key) + " not found");
    return nullptr;
  }

  /// Every registered asset that is a T, in list order (a new list each call).
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (Asset* a : IGetters)
      if (T* t = a ? dynamic_cast<T*>(a) : nullptr) out.push_back(t);
    return out;
  }

  /// The first registered T; warns "Singleton {0} not found" when none.
  template <class T>
  T* GetSingleton() const {
    for (Asset* a : IGetters)
      if (T* t = a ? dynamic_cast<T*>(a) : nullptr) return t;
    Log::Warning("Singleton " + T::StaticType().Name() + " not found");
    return nullptr;
  }

  void Serialize(Fields& f) override;
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);

 protected:
  void OnCreated() override;
};

}  // namespace ink
