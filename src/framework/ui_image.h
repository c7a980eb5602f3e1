#pragma once
// The framework's UI image: the canvas image with one addition, PreserveAspectSliced. With it on,
// a sliced image scales its borders together with the image, by one factor on both axes, so the
// corners keep the proportions they have in the sprite however the image is sized; off, the
// borders keep their sprite size and only shrink when they do not fit. Its centre is always
// filled. In data: {"type": "UIImage", "imageType": "Sliced", "sprite": "Panel",
//                   "m_PreserveAspectSliced": true}

#include "engine/canvas/canvas_image.h"

namespace ink {

class UIImage : public CanvasImage {
  INK_OBJECT(UIImage, CanvasImage)
 public:
  bool PreserveAspectSliced() const { return m_PreserveAspectSliced; }
  /// A different value marks the geometry for rebuilding; the same value does nothing.
  void SetPreserveAspectSliced(bool value);

  /// The borders scaled like the image along the axis on which they fill it the most (canvas
  /// units); `spriteSize` is the sprite's size in canvas units. Borders stay as they are for a
  /// sprite of no size.
  static SliceBorders GetAdjustedSlicedBorders(SliceBorders border, Vec2 rectSize, Vec2 spriteSize);
  SliceBorders AdjustedBorders(SliceBorders border, Vec2 size) const override;

  void Serialize(Fields& f) override;

 private:
  bool m_PreserveAspectSliced = false;
};

}  // namespace ink
