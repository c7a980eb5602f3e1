#pragma once
// Three star images showing a star count (the run's stars on the win popup): star k shows the
// earned picture when the count is above k. Refreshed at activation and on every change.

#include "engine/core/component.h"

namespace ink {

class CanvasImage;
class IntVariable;
class Sprite;

class UIStarsView : public Component {
  INK_OBJECT(UIStarsView, Component)
 public:
  IntVariable* stars = nullptr;
  Ref<CanvasImage> star1;
  Ref<CanvasImage> star2;
  Ref<CanvasImage> star3;
  Sprite* starActive = nullptr;
  Sprite* starInactive = nullptr;

  /// How many stars it shows as earned now.
  int Shown() const { return shown_; }
  void Serialize(Fields& f) override;

 protected:
  void OnActivated() override;
  void OnDestroyed() override;

 private:
  void Refresh();
  int subscription_ = 0;
  int shown_ = 0;
};

}  // namespace ink
