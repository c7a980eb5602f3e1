#pragma once
// Where a user-interface element sits inside its parent's rectangle: anchors (0..1 of the
// parent's rectangle), the pivot (0..1 of its own), the anchored position (pivot's offset from
// the anchors' reference point) and the size delta (size beyond the anchors' span). Units are
// screen pixels, y up (see engine/render/screen.h); a root element's parent is the screen.
// In data: {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
//           "anchoredPosition": [0, -60], "sizeDelta": [0, 120], "pivot": [0.5, 1]}
// "offsetMin" / "offsetMax" may stand in for anchoredPosition and sizeDelta.

#include "engine/core/component.h"

namespace ink {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the bottom-left corner
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
  INK_OBJECT(RectTransform, Component)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  void Serialize(Fields& f) override;

  /// This element's rectangle inside `parent`.
  Rect GetRect(const Rect& parent) const;
  /// This element's rectangle on the screen: inside the nearest ancestor's RectTransform, or
  /// the whole screen when it has none.
  Rect ScreenRect() const;
  /// The lower-left / upper-right corners' offsets from their anchors.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  /// Width and height inside `parent`.
  Vec2 SizeIn(const Rect& parent) const;
};

}  // namespace ink
