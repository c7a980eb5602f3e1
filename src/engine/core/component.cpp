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
  if (!created_ || !object_->ActiveInHierarchy()) return;
  World& w = object_->GetWorld();
  if (enabled) {
    w.RunActivation(*this);
    w.toStart_.push_back(this);
  } else {
    w.RunDeactivation(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && object_ && object_->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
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
