#pragma once
// Operations on scene objects and components offered to game code.

#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace ink {

class SceneObjectExtensions {
 public:
  /// "/Root/Parent/Name". Throws on a null object.
  static std::string FullPath(const SceneObject* object);
  /// After `delayInSeconds` of scaled game time, calls `method` once, in a routine owned by
  /// `component`. Does nothing at all when the component's object is inactive; deactivating it
  /// or destroying the component before the time is up drops the call.
  static void CallWithDelay(Component* component, float delayInSeconds,
                            std::function<void()> method);
  /// Adds a T to `obj` while it is inactive, calls `onInit` with it, then restores the object's
  /// own active flag, so the creation hooks of T see what onInit set. If onInit throws, the
  /// object stays inactive with the component added.
  template <class T>
  static T* AddComponentWithInit(SceneObject* obj, const std::function<void(T*)>& onInit = {}) {
    if (!obj) throw std::invalid_argument("AddComponentWithInit needs an object");
    bool wasActive = obj->ActiveSelf();
    obj->SetActive(false);
    T* c = obj->AddComponent<T>();
    if (onInit) onInit(c);
    obj->SetActive(wasActive);
    return c;
  }
};

}  // namespace ink
