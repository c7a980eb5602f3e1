#pragma once
// A UI image: a sprite (picture or vector shape) or a plain colour filling its rect, tinted by
// its colour; with preserveAspect the sprite keeps its proportions, centred in the rect.
// Sliced ("imageType": "Sliced"), a sprite with a border is drawn in nine parts: the corners
// keep their size, the edges stretch along one axis and the centre along both; borders that do
// not fit the rect are shrunk on that axis. Shape sprites are sliced by moving their outline.

#include <string>
#include <vector>

#include "engine/canvas/canvas_element.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace ink {

class Sprite;

enum class ImageType { Simple = 0, Sliced = 1 };

/// Nine-slice borders in canvas units: left, bottom, right, top.
struct SliceBorders {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const SliceBorders&) const = default;
};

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
  ImageType imageType = ImageType::Simple;
  /// Sliced: whether the centre part is drawn.
  bool fillCenter = true;

  /// Shows another sprite (data-wired: the events that pass a sprite land here).
  void SetSprite(Sprite* s) { sprite = s; }
  /// Shows the sprite of this name from the loaded assets (image variables hold names).
  void SetSpriteByName(const std::string& name);
  void SetColor(Color c) { color = c; }
  /// Where the sprite is drawn inside `rect` (the rect itself unless preserveAspect).
  ink::Rect DrawRect(const Rect& rect) const;

  /// Sprite pixels per canvas unit: the sprite's pixelsPerUnit over the reference of the
  /// canvas's scaler (100 without one).
  float PixelsPerUnit() const;
  /// Sliced type with a sprite that has a border (else the simple drawing applies).
  bool DrawsSliced() const;
  /// The sprite's border in canvas units (sprite pixels over PixelsPerUnit).
  SliceBorders SpriteBordersInUnits() const;
  /// The borders a sliced draw into a rect of `size` uses: the border shrunk per axis to fit.
  virtual SliceBorders AdjustedBorders(SliceBorders border, Vec2 size) const;
  /// The sliced triangles filling `rect` (canvas units), tinted `c`; empty when not sliced.
  std::vector<Vertex> SlicedVertices(const Rect& rect, Color c) const;

  /// Marks the geometry for rebuilding (the next draw builds it and clears the mark).
  void SetVerticesDirty() { verticesDirty_ = true; }
  bool VerticesDirty() const { return verticesDirty_; }

  void Draw(Renderer& renderer, float canvasScale, float alpha) override;
  void Serialize(Fields& f) override;

 private:
  bool verticesDirty_ = true;
};

}  // namespace ink
