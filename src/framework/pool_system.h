#pragma once
// PoolSystem<T>: a last-in-first-out stack of inactive clones of one template under one parent,
// so that short-lived objects are reused instead of created and destroyed. T is a component
// type (the item is the component on the clone's root) or SceneObject. It neither tracks lent
// items nor bounds its size. Main thread only.

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/data/template.h"

namespace ink {

template <class T>
class PoolSystem {
 public:
  /// Keeps template and parent, then creates `initialSize` idle clones (none when 0 or less).
  PoolSystem(const Template& templ, int initialSize, SceneObject* parent)
      : _template(&templ), _parent(parent) {
    for (int i = 0; i < initialSize; ++i) _pool.push_back(CreateClone());
  }

  /// Tops the stack up to `initialSize` idle items; never removes any.
  void FillPool(int initialSize) {
    for (int missing = initialSize - IdleCount(); missing > 0; --missing)
      _pool.push_back(CreateClone());
  }

  /// The most recently returned idle item (or a new clone when none is idle), activated.
  T* Get() {
    T* item = nullptr;
    while (!item && !_pool.empty()) {
      item = _pool.back().Get();  // an idle item destroyed by someone else is dropped
      _pool.pop_back();
    }
    if (!item) item = CreateClone().Get();
    SetItemActive(item, true);
    return item;
  }

  /// Deactivates and pushes the item, unless the stack already holds it. Throws when the item's
  /// object has been destroyed; it is then not pushed.
  void Return(const Ref<T>& item) {
    T* raw = item.Get();
    for (const Ref<T>& idle : _pool)
      if (idle.Raw() == item.Raw() && idle.Get()) return;
    if (!raw) throw std::runtime_error("the returned item has been destroyed");
    SetItemActive(raw, false);
    _pool.push_back(item);
  }

  int IdleCount() const { return static_cast<int>(_pool.size()); }

 private:
  Ref<T> CreateClone() {
    SceneObject* o = Instantiate(*_template, _parent);
    o->SetActive(false);
    if constexpr (std::is_same_v<T, SceneObject>) {
      return o;
    } else {
      T* c = o->GetComponent<T>();
      if (!c)
        throw std::runtime_error("pool template " + _template->Name() +
                                 " lacks the pooled component");
      return c;
    }
  }

  static void SetItemActive(T* item, bool active) {
    if (!item) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      item->SetActive(active);
    } else {
      item->Object().SetActive(active);
    }
  }

  std::vector<Ref<T>> _pool;
  const Template* _template;
  SceneObject* _parent;
};

}  // namespace ink
