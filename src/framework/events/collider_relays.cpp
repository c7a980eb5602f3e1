/*
 * Four relays, for contacts and overlaps in 3D and 2D, reduce their engine callbacks to a phase, a
 * tag and an object, and pass these to the shared Relay. The base class holds the settings and the
 * event, so the filter exists once for all four.
 */
#include "framework/events/collider_relays.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics3d/collider.h"

namespace ink {

INK_TYPE(IObservableColliderWithTag, Component) {}
INK_TYPE(CollisionRelay, IObservableColliderWithTag) {}
INK_TYPE(TriggerRelay, IObservableColliderWithTag) {}
INK_TYPE(CollisionRelay2D, IObservableColliderWithTag) {}
INK_TYPE(TriggerRelay2D, IObservableColliderWithTag) {}

void IObservableColliderWithTag::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("tagToCheck", tagToCheck);
  int type = static_cast<int>(collidedType);
  // Names in the order of ColliderType's numbers, 0 to 2.
  f.Enum("collidedType", type, {"Enter", "Exit", "Stay"});
  collidedType = static_cast<ColliderType>(type);
  f.Field("onEvent", onEvent);
}

void IObservableColliderWithTag::Relay(ColliderType phase, const std::string& otherTag,
                                       SceneObject* other) {
  // Both must match: a relay set to Enter ignores the Exit and Stay of the same object.
  if (phase != collidedType || otherTag != tagToCheck) return;
  onEvent.Invoke(Ref<EngineObject>(other));
}

void CollisionRelay::OnContact(ColliderType phase, const Contact& c) {
  // Without a collider there is no tag to compare, so the contact is dropped.
  if (!c.otherCollider) return;
  Relay(phase, c.otherCollider->Object().Tag(), c.otherObject);
}

void TriggerRelay::OnOverlap(ColliderType phase, Collider* other) {
  if (!other) return;
  // An overlap brings just the collider, so tag and object both come from it; a contact names its
  // object separately.
  Relay(phase, other->Object().Tag(), &other->Object());
}

void CollisionRelay2D::OnContact(ColliderType phase, const Contact2D& c) {
  if (!c.otherCollider) return;
  Relay(phase, c.otherCollider->Object().Tag(), c.otherObject);
}

void TriggerRelay2D::OnOverlap(ColliderType phase, Collider2D* other) {
  if (!other) return;
  Relay(phase, other->Object().Tag(), &other->Object());
}

}  // namespace ink
