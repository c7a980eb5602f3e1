#pragma once
// BeeMove: the bee. It registers with the level controller when created, takes its character
// and its delay from its place among the registered bees when it starts, waits inactive, then
// flies at its character along a bulging arc. The first contact with an object tagged "Player"
// or "Line", or on layer 7, knocks it back; from then on it flies straight at its character and
// bounces off again at every such contact.

#include <string>
#include <vector>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ink {

class Rigidbody2D;

/// What a bee's place among the registered bees gives it.
struct BeeAssignment {
  int character = -1;  // index into the registered characters; -1 when there is none
  float arcWidth = 0;
  int millisecondsToStart = 0;
};

/// Bee `index` of `beeCount`, spread over `characterCount` characters in consecutive groups.
BeeAssignment AssignBee(int index, int beeCount, int characterCount);

class BeeMove : public Component {
  INK_OBJECT(BeeMove, Component)
 public:
  Ref<Rigidbody2D> rigidbody2d;
  float arcWidth = 0;
  int millisecondsToStart = 0;
  /// Raised once, at the first physics step of the flight.
  BoundEvent onStart;

  void Serialize(Fields& f) override;
  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin2D(const Contact2D& contact) override;

  // Read by tests and tools.
  SceneObject* Target() const { return target.Get(); }
  bool CanStart() const { return canStart; }
  bool Collided() const { return collided; }
  bool IsBouncing() const { return isBouncing; }
  float Progress() const { return _progress; }
  Vec2 Movement() const { return movement; }

 private:
  bool KnocksBack(const SceneObject& other) const;
  void PrepareFlight();
  Routine StartAfterDelay();
  Routine EndBounce();

  const float speed = 2;
  const float arcHeight = 1;
  Ref<SceneObject> target;
  Vec2 _startPosition;
  float _stepScale = 0;
  float _progress = 0;
  Vec2 movement;
  bool collided = false;
  bool isBouncing = false;
  bool canStart = false;
  const std::vector<std::string> tags{"Player", "Line"};
  bool _played = false;
};

}  // namespace ink
