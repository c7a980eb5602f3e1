#pragma once
// Components: behaviour attached to a scene object, driven by the engine's hooks. The order in
// which the engine calls the hooks is written down in world.h.

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace ink {

class SceneObject;
class World;
class Routine;
class Collider2D;
class Rigidbody2D;
class Collider;
class Rigidbody;

/// What a 2D contact reports to each side: the other side, the points and the normal pointing
/// from the other object towards this one.
struct Contact2D {
  SceneObject* otherObject = nullptr;  // the other body's object, or the other collider's
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* otherBody = nullptr;
  Collider2D* collider = nullptr;  // this side's collider
  std::vector<Vec2> points;
  Vec2 normal;            // points away from the other object, towards this one
  Vec2 relativeVelocity;  // this body's velocity minus the other's
};

/// What a 3D contact reports to each side, as Contact2D does in 2D.
struct Contact {
  SceneObject* otherObject = nullptr;  // the other body's object, or the other collider's
  Collider* otherCollider = nullptr;
  Rigidbody* otherBody = nullptr;
  Collider* collider = nullptr;  // this side's collider
  std::vector<Vec3> points;
  Vec3 normal;            // points away from the other object, towards this one
  Vec3 relativeVelocity;  // this body's velocity minus the other's
};

class Component : public EngineObject {
  INK_OBJECT(Component, EngineObject)
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& Object() const { return *object_; }
  const std::string& Name() const override;
  bool Enabled() const { return enabled_; }
  /// Enabling runs OnActivated, disabling OnDeactivated, when the object is active.
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not yet destroyed.
  bool IsActiveAndEnabled() const;
  bool Created() const { return created_; }
  bool Started() const { return started_; }
  bool DestroyPending() const { return destroyPending_; }

  /// Starts a routine owned by this component: it runs at once up to its first wait, and ends
  /// when the object is deactivated or the component destroyed. An absent (empty) routine
  /// throws std::invalid_argument.
  void StartRoutine(Routine routine);
  /// Ends every routine this component owns.
  void StopAllRoutines();

  /// Reads the data fields; subclasses call Super::Serialize first.
  virtual void Serialize(Fields&) {}

  // The engine's hooks. The frame loop's four (OnPhysicsStep, OnFrame, OnLateFrame,
  // OnAfterRender) and the six 2D contact and overlap hooks reach only the components whose class
  // overrides them: the first time the engine reaches the empty base version of one of these
  // on some class, it leaves that class out of that hook from then on. So an override of these
  // ten never calls the base version.
  virtual void OnCreated() {}
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  virtual void OnStarted() {}
  virtual void OnFrame();
  virtual void OnLateFrame();
  virtual void OnPhysicsStep();
  virtual void OnDestroyed() {}
  virtual void OnAppPause(bool /*paused*/) {}
  virtual void OnAppFocus(bool /*focused*/) {}
  virtual void OnContactBegin2D(const Contact2D&);
  virtual void OnContactStay2D(const Contact2D&);
  virtual void OnContactEnd2D(const Contact2D&);
  virtual void OnOverlapBegin2D(Collider2D*);
  virtual void OnOverlapStay2D(Collider2D*);
  virtual void OnOverlapEnd2D(Collider2D*);
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnContactStay(const Contact&) {}
  virtual void OnContactEnd(const Contact&) {}
  virtual void OnOverlapBegin(Collider*) {}
  virtual void OnOverlapStay(Collider*) {}
  virtual void OnOverlapEnd(Collider*) {}
  virtual void OnAfterRender();
  virtual void OnRectResized() {}

 private:
  friend class SceneObject;
  friend class World;
  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool activeHooked_ = false;  // OnActivated ran without a matching OnDeactivated
  bool destroyPending_ = false;
  bool destroyHooked_ = false;       // its destruction hooks ran; it leaves the update lists
  unsigned* unusedHooks_ = nullptr;  // shared by its class: the hooks it does not override
};

}  // namespace ink
