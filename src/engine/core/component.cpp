/*
 * Drives a component's enabled state and routines through the World of its object. The base hook
 * bodies double as detectors: reaching one tells the World that the class lacks that override.
 * Routines are started under the component's own pointer, which StopAllRoutines passes again to
 * end them.
 */
#include "engine/core/component.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace ink {

INK_TYPE(Component, EngineObject) {}

const std::string& Component::Name() const {
  return object_->Name();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation, or on an inactive object, only the flag changes and no hook runs here.
  if (!created_ || !object_->ActiveInHierarchy()) return;
  World& w = object_->GetWorld();
  if (enabled) {
    w.RunActivation(*this);
    // Queued only after activation has run, so the activation hook comes before the start.
    w.toStart_.push_back(this);
  } else {
    w.RunDeactivation(*this);
  }
}

// The engine reached a hook that the component's class does not override: walks and senders
// of that hook leave the class out from now on.
void Component::OnFrame() {
  World::LearnUnusedHook(*this, World::kFrameHook);
}
void Component::OnLateFrame() {
  World::LearnUnusedHook(*this, World::kLateFrameHook);
}
void Component::OnPhysicsStep() {
  World::LearnUnusedHook(*this, World::kPhysicsStepHook);
}
void Component::OnAfterRender() {
  World::LearnUnusedHook(*this, World::kAfterRenderHook);
}
void Component::OnContactBegin2D(const Contact2D&) {
  World::LearnUnusedHook(*this, World::kContactBeginHook);
}
void Component::OnContactStay2D(const Contact2D&) {
  World::LearnUnusedHook(*this, World::kContactStayHook);
}
void Component::OnContactEnd2D(const Contact2D&) {
  World::LearnUnusedHook(*this, World::kContactEndHook);
}
void Component::OnOverlapBegin2D(Collider2D*) {
  World::LearnUnusedHook(*this, World::kOverlapBeginHook);
}
void Component::OnOverlapStay2D(Collider2D*) {
  World::LearnUnusedHook(*this, World::kOverlapStayHook);
}
void Component::OnOverlapEnd2D(Collider2D*) {
  World::LearnUnusedHook(*this, World::kOverlapEndHook);
}

bool Component::IsActiveAndEnabled() const {
  // object_ begins as null, so it is tested before it is followed.
  return enabled_ && !destroyPending_ && object_ && object_->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
  // Tests the object only, so a disabled component on an active object can still start routines. A
  // refused routine is destroyed with the parameter.
  if (!object_->ActiveInHierarchy()) {
    Log::Warning("Routine not started: object " + object_->Name() +
                 " is inactive; activate it first.");
    return;
  }
  object_->GetWorld().StartRoutine(std::move(routine), this);
}

void Component::StopAllRoutines() {
  object_->GetWorld().StopRoutines(this);
}

}  // namespace ink
