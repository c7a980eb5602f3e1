#pragma once
// BeeHive: holds a level's threats until the stroke is released. While the level is being drawn
// its bees wait in an inactive group; when the run starts it activates that group (so every bee
// registers before any of them starts), switches off the gates that hold obstacles back, and
// raises onRelease (fans, sounds).

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ink {

class BeeHive : public Component {
  INK_OBJECT(BeeHive, Component)
 public:
  /// The group of bees, inactive in the data (so none registers early), activated at the release.
  Ref<SceneObject> bees;
  /// The gates holding obstacles back, deactivated at the release; may be empty.
  Ref<SceneObject> gates;
  BoundEvent onRelease;

  void Serialize(Fields& f) override;
  /// Watches for the run to start.
  void OnFrame() override;
  /// Lets everything go at once; later calls do nothing. Reachable from data bindings.
  void Release();
  bool Released() const { return released; }

 private:
  bool released = false;
};

}  // namespace ink
