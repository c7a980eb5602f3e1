#pragma once
// Bends the characters of the text component beside it along a curve: each visible character is
// lifted by the curve's height at its horizontal place across the text (0..1) and turned to the
// curve's slope there. The warp works on the text's generated character corners, not its layout,
// and is redone (at most every 0.025 s) when the text changes, when CurveScale changes or when
// the value of the curve's second key changes. Placed in scenes; no code calls it.

#include "engine/canvas/canvas_text.h"
#include "engine/core/routine.h"
#include "engine/tween/keyed_curve.h"

namespace ink {

class CurvedText : public Component {
  INK_OBJECT(CurvedText, Component)
 public:
  CurvedText();

  /// The text component of the same object, found at creation.
  Ref<CanvasText> m_TextComponent;
  /// Height over the horizontal place 0..1 across the text (default: a double hump).
  KeyedCurve VertexCurve;
  /// Kept for the editor; nothing reads them.
  float AngleMultiplier = 1;
  float SpeedMultiplier = 1;
  /// Height factor; multiplied by 10 once when the warping starts.
  float CurveScale = 1;

  /// Turns `ch` about the middle of its baseline to the curve's slope at its place across a
  /// text spanning minX..minX+width, then lifts it by curve x scale there. Used by the warp.
  static void BendCharacter(TextCharacter& ch, float minX, float width, const KeyedCurve& curve,
                            float scale);

  void Serialize(Fields& f) override;
  void OnCreated() override;
  void OnStarted() override;

 private:
  Routine WarpText();
  /// Bends every visible character of the freshly generated text; false when it has none.
  bool WarpCharacters();
  static KeyedCurve CopyCurve(const KeyedCurve& curve);
};

}  // namespace ink
