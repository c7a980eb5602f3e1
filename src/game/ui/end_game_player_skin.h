#pragma once
// The skin portrait on the end popup: the selected skin's resting body, its happy mouth after a
// win or its sad one after a loss, its bumps and its whiskers (hidden when it has none), shown
// each time the portrait is activated.

#include "engine/core/component.h"

namespace ink {

class BoolVariable;
class CanvasImage;

class EndGamePlayerSkin : public Component {
  INK_OBJECT(EndGamePlayerSkin, Component)
 public:
  BoolVariable* isVictory = nullptr;
  Ref<CanvasImage> body;
  Ref<CanvasImage> mouth;
  Ref<CanvasImage> whiskers;
  Ref<CanvasImage> bumps;

  void Serialize(Fields& f) override;

 protected:
  void OnActivated() override;
};

}  // namespace ink
