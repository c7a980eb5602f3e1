/*
 * Hands path queries on to the object itself, and turns a delayed callback into a routine owned by
 * the calling component.
 */
#include "framework/extensions/scene_object_extensions.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/routine.h"

namespace ink {

std::string SceneObjectExtensions::FullPath(const SceneObject* object) {
  if (!object) throw std::invalid_argument("FullPath needs an object");
  return object->Path();
}

namespace {
// Parameters are taken by value because the routine's frame must keep them across the wait. An
// empty `method` is noticed only once the delay has run out.
Routine DelayedCall(float seconds, std::function<void()> method) {
  co_await WaitSeconds(seconds);
  if (!method) throw std::runtime_error("CallWithDelay was given no action");
  method();
}
}  // namespace

void SceneObjectExtensions::CallWithDelay(Component* component, float delayInSeconds,
                                          std::function<void()> method) {
  if (!component) throw std::invalid_argument("CallWithDelay needs a component");
  if (!component->Object().ActiveInHierarchy()) return;  // dropped, not deferred
  component->StartRoutine(DelayedCall(delayInSeconds, std::move(method)));
}

}  // namespace ink
