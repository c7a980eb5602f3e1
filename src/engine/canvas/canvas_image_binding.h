#pragma once
// Shows an image variable's sprite (variables hold sprite names) on the CanvasImage of its
// object: at activation and on every change of the variable.

#include "engine/core/component.h"

namespace ink {

class SpriteVariable;

class CanvasImageBinding : public Component {
  INK_OBJECT(CanvasImageBinding, Component)
 public:
  SpriteVariable* variable = nullptr;
  void Serialize(Fields& f) override;

 protected:
  void OnActivated() override;
  void OnDestroyed() override;

 private:
  void Apply();
  int subscription_ = 0;
};

}  // namespace ink
