#pragma once
// A developer hook for saving level tips: Q logs "Save"; Save itself does nothing yet.

#include "engine/core/component.h"

namespace ink {

class GameTipSave : public Component {
  INK_OBJECT(GameTipSave, Component)
 public:
  /// Does nothing (kept so data can wire it).
  void Save() {}
  void OnFrame() override;
};

}  // namespace ink
