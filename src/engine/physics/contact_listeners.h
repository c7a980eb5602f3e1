#pragma once
// Internal to the 2D and 3D contact trackers: who of an object hears a contact hook, and what a
// hook that fails does, the same in both.

#include <cstddef>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace ink {

/// Logs, in one line, that `hook` of component `c` on `target` threw `failure`.
void LogFailedContactHook(const char* hook, const Component& c, const SceneObject& target,
                          const std::exception& failure);

/// Called by a tracker once per event and object: calls `call(component)` on each component of
/// `target` (enabled or not) that was created and is not being destroyed, in order, while
/// `target` is active and not being destroyed. Components a hook adds wait for the next step. A
/// hook that throws is logged (`hook` names it) and the others still hear of the contact, as
/// with every hook.
template <class Call>
void NotifyContactListeners(SceneObject& target, const char* hook, Call&& call) {
  const auto& comps = target.Components();
  std::size_t count = comps.size();
  for (std::size_t i = 0; i < count && i < comps.size(); ++i) {
    if (target.DestroyPending() || !target.ActiveInHierarchy()) return;
    Component* c = comps[i].get();
    if (c->DestroyPending() || !c->Created()) continue;
    try {
      call(*c);
    } catch (const std::exception& failure) {
      LogFailedContactHook(hook, *c, target, failure);
    }
  }
}

}  // namespace ink
