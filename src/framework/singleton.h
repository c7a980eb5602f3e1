#pragma once
// Singleton<T>: the one registered instance of a long-lived component type. It registers when
// created, is found in the loaded scene or created on demand, survives scene loads when it sits
// at the scene root, and a later duplicate destroys its own scene object.

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace ink {

template <class T>
class Singleton : public Component {
 public:
  /// The registered instance; finds the first active one or creates "<T>_AutoCreated" at the
  /// root. Never null. Main thread only.
  static T* Instance() {
    Ref<T>& slot = Slot();
    if (slot) return slot.Get();
    World& world = World::Current();
    slot = world.FindFirst<T>();
    if (!slot) {
      SceneObject* o = world.CreateObject(T::StaticType().Name() + "_AutoCreated");
      T* created = o->AddComponent<T>();
      // The creation hook registered it; keep it even if the hook was overridden oddly.
      if (!slot) slot = created;
    }
    return slot.Get();
  }
  /// The registered instance or null; never searches or creates.
  static T* Current() { return Slot().Get(); }
  static bool HasInstance() { return static_cast<bool>(Slot()); }

  /// When true the object is detached from its parent at creation. Nothing sets it.
  bool AutomaticallyUnparentAtCreation = false;

 protected:
  /// Deriving classes that extend creation call this first, then go on unconditionally.
  void OnCreated() override { InitializeSingleton(); }

  virtual void InitializeSingleton() {
    World& world = Object().GetWorld();
    if (!world.isPlaying) return;
    if (AutomaticallyUnparentAtCreation) Object().SetParent(nullptr, true);
    Ref<T>& slot = Slot();
    if (!slot) {
      slot = static_cast<T*>(this);
      if (!Object().Parent()) world.DontDestroyOnLoad(&Object());
      _enabled = true;
    } else if (slot.Get() != static_cast<T*>(this)) {
      world.Destroy(&Object());
    }
  }

  /// Set when this instance became the registered one; nothing reads it.
  bool _enabled = false;

 private:
  static Ref<T>& Slot() {
    static Ref<T> instance;
    return instance;
  }
};

}  // namespace ink
