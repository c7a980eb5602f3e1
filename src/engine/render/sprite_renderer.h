#pragma once
// Shows a sprite at its object's placement (position, rotation, scale), tinted by `color`.
// In data: {"type": "SpriteRenderer", "sprite": "Ball", "color": "#FFFFFF",
//           "sortingLayer": 0, "sortingOrder": 2, "flipX": false}

#include "engine/render/drawable.h"

namespace ink {

class Sprite;

class SpriteRenderer : public Drawable {
  INK_OBJECT(SpriteRenderer, Drawable)
 public:
  Sprite* sprite = nullptr;  // nothing is drawn without one
  Color color{1, 1, 1, 1};
  bool flipX = false;
  bool flipY = false;

  void Serialize(Fields& f) override;
  void Draw(Renderer& renderer, const Camera& camera) const override;
  /// Shows another sprite (null: nothing).
  void SetSprite(Sprite* s) { sprite = s; }
  Sprite* GetSprite() const { return sprite; }
};

}  // namespace ink
