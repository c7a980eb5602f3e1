/*
 * Writes each inset into one of the rectangle's two offset corners: left and bottom into the
 * minimum corner, right and top into the maximum one.
 */
#include "framework/extensions/app_rect_extensions.h"

#include <stdexcept>

#include "engine/ui/rect_transform.h"

namespace ink {
namespace {
RectTransform& Checked(RectTransform* rect) {
  if (!rect) throw std::invalid_argument("a rectangle operation needs a rectangle");
  return *rect;
}
}  // namespace

void AppRectExtensions::SetLeft(RectTransform* rect, float left) {
  RectTransform& r = Checked(rect);
  r.SetOffsetMin({left, r.OffsetMin().y});
}

void AppRectExtensions::SetRight(RectTransform* rect, float right) {
  RectTransform& r = Checked(rect);
  // Offsets grow to the right, so an inward inset is negative here: SetRight with 20 stores -20.
  r.SetOffsetMax({-right, r.OffsetMax().y});
}

void AppRectExtensions::SetTop(RectTransform* rect, float top) {
  RectTransform& r = Checked(rect);
  // Negated likewise, as y grows upward.
  r.SetOffsetMax({r.OffsetMax().x, -top});
}

void AppRectExtensions::SetBottom(RectTransform* rect, float bottom) {
  RectTransform& r = Checked(rect);
  r.SetOffsetMin({r.OffsetMin().x, bottom});
}

}  // namespace ink
