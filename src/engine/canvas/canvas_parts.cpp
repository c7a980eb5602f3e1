// The small canvas components: element base, group, scaler and button.

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/core/scene_object.h"

namespace ink {

// Writes `rect` and `scale` only on success; after false the caller's own values stand.
bool CanvasElement::LaidOut(Rect& rect, float& scale) const {
  Canvas* canvas = Canvas::Of(Object());
  Canvas::Placement at;
  if (!canvas || !canvas->PlacementOf(Object(), at)) return false;
  rect = at.rect;
  scale = at.scale;
  return true;
}

void CanvasElement::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("raycastTarget", raycastTarget);
}

void CanvasGroup::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("alpha", alpha);
  f.Field("interactable", interactable);
  f.Field("blocksRaycasts", blocksRaycasts);
}

// With a reference of 720 by 1280, a screen of 1440 by 1280 gives w = 1 and h = 0. Match 0 then
// yields 2, match 1 yields 1, and match 0.5 yields 2^0.5, about 1.41.
float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
  // Sizes of zero or below have no usable logarithm or ratio, so the scale falls back to 1.
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
      screenHeight <= 0)
    return 1;
  // Blending the logarithms keeps a 2x wider screen and a 2x taller one symmetric.
  float w = std::log2(screenWidth / referenceResolution.x);
  float h = std::log2(screenHeight / referenceResolution.y);
  return std::exp2(LerpF(w, h, Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("referenceResolution", referenceResolution);
  f.Field("matchWidthOrHeight", matchWidthOrHeight);
  f.Field("referencePixelsPerUnit", referencePixelsPerUnit);
  // Written as a negation so that NaN is rejected as well as zero and negatives.
  if (!(referencePixelsPerUnit > 0))
    throw DataError(f.Where("referencePixelsPerUnit") + ": expected above 0");
}

void CanvasButton::Click() {
  // Counted before the event, so a handler that reads ClickCount already sees this click.
  // `interactable` is not consulted here: a direct call raises the event whatever its value.
  ++clicks_;
  onClick.Invoke();
}

void CanvasButton::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("onClick", onClick);
  f.Field("interactable", interactable);
}

INK_TYPE(CanvasElement, Component) {}
INK_TYPE(CanvasGroup, Component) {
  b.Method("SetAlpha", &CanvasGroup::SetAlpha);
}
INK_TYPE(CanvasScaler, Component) {
  b.Method("SetMatch", &CanvasScaler::SetMatch);
}
INK_TYPE(CanvasButton, Component) {
  b.Method("Click", &CanvasButton::Click);
}

}  // namespace ink
