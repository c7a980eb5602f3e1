#pragma once
// Places the active children of its object in a grid of equal cells, row by row from the top
// left, in place of their own rect transforms (level cards, store cards).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace ink {

class CanvasGridLayout : public Component {
  INK_OBJECT(CanvasGridLayout, Component)
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{10, 10};
  int columns = 3;
  /// Space left free at the top (and, centred, at the sides) of the parent rect.
  float paddingTop = 0;
  /// The rect of the child at `index` inside `rect` (canvas units).
  Rect CellRect(const Rect& rect, int index) const;
  void Serialize(Fields& f) override;
};

}  // namespace ink
