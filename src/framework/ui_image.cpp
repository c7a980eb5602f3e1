/*
 * Scales a sliced image's borders with its rectangle when the option is on, and otherwise leaves
 * them to the base image. AdjustedBorders brings the sprite's size into canvas units before the
 * static calculation uses it.
 */
#include "framework/ui_image.h"

#include "engine/render/sprite.h"

namespace ink {

void UIImage::SetPreserveAspectSliced(bool value) {
  if (m_PreserveAspectSliced == value) return;
  m_PreserveAspectSliced = value;
  SetVerticesDirty();
}

SliceBorders UIImage::GetAdjustedSlicedBorders(SliceBorders border, Vec2 rectSize,
                                               Vec2 spriteSize) {
  if (!(spriteSize.x > 0) || !(spriteSize.y > 0)) return border;
  float sumX = border.left + border.right, sumY = border.bottom + border.top;
  // Borders that sum to 0 are replaced by the sprite's size, which keeps the divisor above zero.
  float dX = sumX != 0 ? sumX : spriteSize.x;
  float dY = sumY != 0 ? sumY : spriteSize.y;
  float rX = rectSize.x / dX, rY = rectSize.y / dY;
  auto scale = [&border](float k) {
    border = {border.left * k, border.bottom * k, border.right * k, border.top * k};
  };
  // rX >= rY, and an undefined comparison, take the vertical factor.
  if (rX < rY) {
    // dX cancels out of the two factors, leaving rectSize.x / spriteSize.x: a width of 50, a
    // sprite of 100 and borders of 20 + 20 give 1.25 * 0.4 = 0.5.
    scale(rX);
    scale(dX / spriteSize.x);
  } else {
    scale(rY);
    scale(dY / spriteSize.y);
  }
  return border;
}

SliceBorders UIImage::AdjustedBorders(SliceBorders border, Vec2 size) const {
  if (!m_PreserveAspectSliced || !sprite) return CanvasImage::AdjustedBorders(border, size);
  Vec2 spriteSize = sprite->PixelSize() / PixelsPerUnit();
  return GetAdjustedSlicedBorders(border, size, spriteSize);
}

void UIImage::Serialize(Fields& f) {
  Super::Serialize(f);
  bool preserve = m_PreserveAspectSliced;
  f.Field("m_PreserveAspectSliced", preserve);
  // Going through the setter marks the geometry dirty when the loaded value differs.
  SetPreserveAspectSliced(preserve);
  fillCenter = true;  // not kept with the scene: the centre of this image is always filled
}

INK_TYPE(UIImage, CanvasImage) {
  b.Method("SetPreserveAspectSliced", &UIImage::SetPreserveAspectSliced);
}

}  // namespace ink
