#pragma once
// A UI image: a sprite (picture or vector shape) or a plain colour filling its rect, tinted by
// its colour; with preserveAspect the sprite keeps its proportions, centred in the rect.

#include <string>

#include "engine/canvas/canvas_element.h"
#include "engine/core/math.h"

namespace ink {

class Sprite;

class CanvasImage : public CanvasElement {
  INK_OBJECT(CanvasImage, CanvasElement)
 public:
  Sprite* sprite = nullptr;  // none: a plain colour
  Color color{1, 1, 1, 1};
  bool preserveAspect = false;
  /// False: nothing is drawn while it has no sprite (parts of a picture that a skin may lack).
  bool drawWithoutSprite = true;
  /// Canvas units per sprite unit: above 0 the sprite keeps its own size and origin, drawn
  /// about the rect's centre (the parts of a portrait stay in place together); 0 fits the rect.
  float unitSize = 0;

  /// Shows another sprite (data-wired: the events that pass a sprite land here).
  void SetSprite(Sprite* s) { sprite = s; }
  /// Shows the sprite of this name from the loaded assets (image variables hold names).
  void SetSpriteByName(const std::string& name);
  void SetColor(Color c) { color = c; }
  /// Where the sprite is drawn inside `rect` (the rect itself unless preserveAspect).
  ink::Rect DrawRect(const Rect& rect) const;

  void Draw(Renderer& renderer, float canvasScale, float alpha) override;
  void Serialize(Fields& f) override;
};

}  // namespace ink
