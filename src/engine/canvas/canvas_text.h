#pragma once
// A line (or lines) of UI text in its rect: settable text, pixel size, colour and alignment,
// drawn with the packaged font. After layout it offers per-character geometry (four corners
// per visible character, its baseline) that a component may bend and upload back, so curved
// text can warp the generated vertices without touching the layout.

#include <string>
#include <vector>

#include "engine/canvas/canvas_element.h"
#include "engine/core/math.h"
#include "engine/render/picture_warp.h"

namespace ink {

class Renderer;

enum class TextAlign {
  UpperLeft,
  Upper,
  UpperRight,
  Left,
  Center,
  Right,
  LowerLeft,
  Lower,
  LowerRight
};

/// One character of the laid-out text, in canvas pixels (origin bottom-left, y up).
struct TextCharacter {
  std::string utf8;      // the character's bytes
  bool visible = false;  // false for spaces and line breaks
  float baseline = 0;    // y of its line's baseline
  Vec2 corners[4];       // bottom-left, top-left, top-right, bottom-right (0 and 2 opposite)
};

class CanvasText : public CanvasElement {
  INK_OBJECT(CanvasText, CanvasElement)
 public:
  CanvasText() { raycastTarget = false; }
  const std::string& GetText() const { return text_; }
  /// Sets the shown text; marks the layout for rebuilding when it changes.
  void SetText(const std::string& text);
  float fontSize = 36;
  Color color{0.1f, 0.1f, 0.15f, 1};
  TextAlign alignment = TextAlign::Center;

  /// Set whenever the text or its settings change; cleared by ForceMeshUpdate.
  bool havePropertiesChanged = true;
  /// Lays the text out now in its rect and rebuilds the character geometry.
  void ForceMeshUpdate();
  /// The characters of the last layout (ForceMeshUpdate, or the last draw).
  std::vector<TextCharacter>& Characters() { return characters_; }
  /// Tells the text that its character corners were changed and must be drawn as they are.
  void UpdateVertexData() { warped_ = true; }
  /// The laid-out text's bounds: centre and half-extents, in canvas pixels.
  Vec2 BoundsCenter() const { return boundsCenter_; }
  Vec2 BoundsExtents() const { return boundsExtents_; }

  /// Draws with the canvas's scale and alpha (called by the canvas in hierarchy order).
  void Draw(Renderer& renderer, float canvasScale, float alpha) override;

  void Serialize(Fields& f) override;
  /// A new size of its rect changes the layout, so the text counts as changed (and unbent).
  void OnRectResized() override;

 private:
  void Layout();
  void DrawWarped(Renderer& renderer, float canvasScale, float size, Color c);
  /// A bent character's upright picture, kept while its place and size stay as they are.
  struct BentGlyph {
    std::string utf8;
    int px = 0;
    Vec2 corners[4];
    WarpedPicture picture;
  };
  const WarpedPicture& BentPicture(size_t index, const TextCharacter& ch, int px, const Vec2 at[4]);
  std::vector<BentGlyph> bent_;
  std::string text_;
  std::vector<TextCharacter> characters_;
  Vec2 boundsCenter_;
  Vec2 boundsExtents_;
  bool warped_ = false;
};

}  // namespace ink
