/*
 * Computes rectangles from anchors, pivot, position and size. GetRect places an element inside a
 * given parent; ScreenRect finds that parent by climbing the object tree. The offset functions
 * express the same position and size as two corners, and nothing derived is stored, so a changed
 * field shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/render/screen.h"

namespace ink {

INK_TYPE(RectTransform, Component) {}

void RectTransform::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("anchorMin", anchorMin);
  f.Field("anchorMax", anchorMax);
  f.Field("anchoredPosition", anchoredPosition);
  f.Field("sizeDelta", sizeDelta);
  f.Field("pivot", pivot);
  // The offsets must be read after the fields above, because the setters work from the pivot,
  // position and size. If both forms are given, the offsets win.
  if (f.Has("offsetMin")) {
    Vec2 v;
    f.Field("offsetMin", v);
    SetOffsetMin(v);
  }
  if (f.Has("offsetMax")) {
    Vec2 v;
    f.Field("offsetMax", v);
    SetOffsetMax(v);
  }
}

Vec2 RectTransform::SizeIn(const Rect& parent) const {
  return {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
          (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
}

// In an 800 by 600 parent, anchors (0, 1) and (1, 1), position (0, -60), size delta (0, 120) and
// pivot (0.5, 1) give a size of 800 by 120. The pivot lands at (400, 540), so the rectangle starts
// at (0, 420).
Rect RectTransform::GetRect(const Rect& parent) const {
  Vec2 size = SizeIn(parent);
  Vec2 aMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vec2 aMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  // The pivot sits at the anchored position measured from the point between the anchors that
  // the pivot picks.
  Vec2 ref{LerpF(aMin.x, aMax.x, pivot.x), LerpF(aMin.y, aMax.y, pivot.y)};
  Vec2 pivotPos = ref + anchoredPosition;
  return {pivotPos.x - pivot.x * size.x, pivotPos.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ScreenRect() const {
  Rect parent{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  for (SceneObject* p = Object().Parent(); p; p = p->Parent())
    if (RectTransform* rt = p->GetComponent<RectTransform>()) {
      // Recurses until no ancestor has a RectTransform, so the topmost one is laid out in the
      // screen. Ancestors without one are passed over.
      parent = rt->ScreenRect();
      break;
    }
  return GetRect(parent);
}

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition +
// sizeDelta * (1 - pivot). Setting one corner keeps the other where it is.
Vec2 RectTransform::OffsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::OffsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
          anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  Vec2 d = v - OffsetMin();
  sizeDelta -= d;
  // The pivot takes the share of the change that keeps the upper-right corner fixed. With size
  // 100, pivot 0.5 and position 0, moving the lower offset from -50 to -30 gives size 80 and
  // position 10; the upper offset stays 50.
  anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  Vec2 d = v - OffsetMax();
  sizeDelta += d;
  // The mirror case: moving by d * pivot cancels the growth at the lower-left corner.
  anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
}

}  // namespace ink
