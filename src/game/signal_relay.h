#pragma once
// Raises an event when a named user-interface signal is sent, so that level content can react
// to the game's signals in data (a character's victory face on "Gameplay"/"OnWin"). It watches
// sent signals without creating their streams.
//
// In data: {"type": "SignalRelay", "category": "Gameplay", "signalName": "OnWin",
//           "onSignal": [{"object": ".", "component": "GamePlayerSkin", "method": "OnVictory"}]}

#include <string>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace ink {

class SignalRelay : public Component {
  INK_OBJECT(SignalRelay, Component)
 public:
  std::string category;
  std::string signalName;
  /// Raised with the signal's message while the component is active and enabled.
  BoundEvent onSignal;

  void Serialize(Fields& f) override;
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  int observer_ = 0;
};

}  // namespace ink
