/*
 * Works out one grid cell's rect from its index: columns fill left to right, rows go down from the
 * top padding, and the row is centred across the rect.
 */
#include "engine/canvas/canvas_grid_layout.h"

namespace ink {

Rect CanvasGridLayout::CellRect(const Rect& rect, int index) const {
  // A column count below 1 counts as 1, so the modulo and division never meet zero.
  int cols = columns < 1 ? 1 : columns;
  int col = index % cols, row = index / cols;
  float rowWidth = cols * cellSize.x + (cols - 1) * spacing.x;
  float left = rect.x + (rect.width - rowWidth) / 2;
  float top = rect.y + rect.height - paddingTop;
  return {left + col * (cellSize.x + spacing.x), top - cellSize.y - row * (cellSize.y + spacing.y),
          cellSize.x, cellSize.y};
}

void CanvasGridLayout::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("cellSize", cellSize);
  f.Field("spacing", spacing);
  f.Field("columns", columns);
  f.Field("paddingTop", paddingTop);
}

INK_TYPE(CanvasGridLayout, Component) {}

}  // namespace ink
