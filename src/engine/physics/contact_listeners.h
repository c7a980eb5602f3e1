#pragma once
// Internal to the 2D and 3D contact trackers: who of an object hears a contact hook, what a
// hook that fails does, and how a step's events go out to both sides, the same in both.

#include <cstddef>
#include <exception>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/physics/contact_phases.h"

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

/// One dimension's hooks, each by [trigger][phase] or by [phase]: the names for the failure
/// line, the World hook bits an object takes them by (0: every object may take it), and the
/// calls. Overlap hooks hear of the other collider, contact hooks of the report.
template <class Collider, class Report>
struct ContactHooks {
  const char* names[2][3];
  unsigned bits[2][3];
  void (Component::*contact[3])(const Report&);
  void (Component::*overlap[3])(Collider*);
};

/// Sends one side of `e` to the side's collider's object and, when different, to its body's
/// object. A contact fills `report` first, from `points` and as seen by that side; overlaps
/// hear only of the other collider.
template <class Collider, class V, class Report>
void SendContactSide(const ContactEvent<Collider, V>& e, bool sideA, const std::vector<V>& points,
                     const ContactHooks<Collider, Report>& hooks, Report& report) {
  Collider* self = sideA ? e.key.a : e.key.b;
  Collider* other = sideA ? e.key.b : e.key.a;
  if (!e.key.trigger) {
    auto* otherBody = other->AttachedRigidbody();
    report.otherObject = otherBody ? &otherBody->Object() : &other->Object();
    report.otherCollider = other;
    report.otherBody = otherBody;
    report.collider = self;
    report.points.assign(points.begin() + static_cast<long>(e.firstPoint),
                         points.begin() + static_cast<long>(e.firstPoint + e.pointCount));
    report.normal = sideA ? e.normalA : e.normalA * -1.0f;
    report.relativeVelocity = sideA ? e.velocityA : e.velocityA * -1.0f;
  }
  int trigger = e.key.trigger ? 1 : 0, phase = static_cast<int>(e.phase);
  auto sendTo = [&](SceneObject& target) {
    // A body of many shapes (a stroke) is mostly colliders, which take no hooks.
    unsigned bit = hooks.bits[trigger][phase];
    if (bit && !(target.TakenHooks() & bit)) return;
    NotifyContactListeners(target, hooks.names[trigger][phase], [&](Component& c) {
      if (e.key.trigger)
        (c.*hooks.overlap[phase])(other);
      else
        (c.*hooks.contact[phase])(report);
    });
  };
  SceneObject& own = self->Object();
  sendTo(own);
  if (auto* body = self->AttachedRigidbody(); body && &body->Object() != &own)
    sendTo(body->Object());
}

/// Sends a step's events, both sides of each, in order.
template <class Collider, class V, class Report>
void SendContactEvents(const std::vector<ContactEvent<Collider, V>>& events,
                       const std::vector<V>& points, const ContactHooks<Collider, Report>& hooks,
                       Report& report) {
  for (const auto& e : events) {
    SendContactSide(e, true, points, hooks, report);
    SendContactSide(e, false, points, hooks, report);
  }
}

}  // namespace ink
