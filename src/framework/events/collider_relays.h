#pragma once
// Collider relays: raise an event with the other scene object when a contact or an overlap (3D
// or 2D) of a chosen phase involves an object carrying a chosen tag (exact, case-sensitive).

#include <string>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace ink {

class IObservableColliderWithTag : public Component {
  INK_OBJECT(IObservableColliderWithTag, Component)
 public:
  enum class ColliderType { Enter = 0, Exit = 1, Stay = 2 };

  ColliderType collidedType = ColliderType::Enter;
  void Serialize(Fields& f) override;

 protected:
  /// Raises onEvent with `other` when the phase is ours and `otherTag` is the one we watch.
  void Relay(ColliderType phase, const std::string& otherTag, SceneObject* other);

  std::string tagToCheck;
  BoundEvent onEvent;  // receives the other scene object
};

/// 3D contacts: the tag of the contact's other collider, the contact's other object.
class CollisionRelay : public IObservableColliderWithTag {
  INK_OBJECT(CollisionRelay, IObservableColliderWithTag)
 public:
  void OnContactBegin(const Contact& c) override { OnContact(ColliderType::Enter, c); }
  void OnContactEnd(const Contact& c) override { OnContact(ColliderType::Exit, c); }
  void OnContactStay(const Contact& c) override { OnContact(ColliderType::Stay, c); }

 private:
  void OnContact(ColliderType phase, const Contact& c);
};

/// 3D overlaps: the other collider's tag and object.
class TriggerRelay : public IObservableColliderWithTag {
  INK_OBJECT(TriggerRelay, IObservableColliderWithTag)
 public:
  void OnOverlapBegin(Collider* other) override { OnOverlap(ColliderType::Enter, other); }
  void OnOverlapEnd(Collider* other) override { OnOverlap(ColliderType::Exit, other); }
  void OnOverlapStay(Collider* other) override { OnOverlap(ColliderType::Stay, other); }

 private:
  void OnOverlap(ColliderType phase, Collider* other);
};

/// 2D contacts: the tag of the contact's other collider, the contact's other object.
class CollisionRelay2D : public IObservableColliderWithTag {
  INK_OBJECT(CollisionRelay2D, IObservableColliderWithTag)
 public:
  void OnContactBegin2D(const Contact2D& c) override { OnContact(ColliderType::Enter, c); }
  void OnContactEnd2D(const Contact2D& c) override { OnContact(ColliderType::Exit, c); }
  void OnContactStay2D(const Contact2D& c) override { OnContact(ColliderType::Stay, c); }

 private:
  void OnContact(ColliderType phase, const Contact2D& c);
};

/// 2D overlaps: the other collider's tag and object.
class TriggerRelay2D : public IObservableColliderWithTag {
  INK_OBJECT(TriggerRelay2D, IObservableColliderWithTag)
 public:
  void OnOverlapBegin2D(Collider2D* other) override { OnOverlap(ColliderType::Enter, other); }
  void OnOverlapEnd2D(Collider2D* other) override { OnOverlap(ColliderType::Exit, other); }
  void OnOverlapStay2D(Collider2D* other) override { OnOverlap(ColliderType::Stay, other); }

 private:
  void OnOverlap(ColliderType phase, Collider2D* other);
};

}  // namespace ink
