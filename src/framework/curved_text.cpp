#include "framework/curved_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/scene_object.h"

namespace ink {
namespace {

// The re-warp test compares only the second key's value; a curve without one compares as none.
std::optional<float> SecondKeyValue(const KeyedCurve& curve) {
  if (curve.Length() < 2) return std::nullopt;
  return curve.Keys()[1].value;
}

// Rotation about z by `degrees`, then the lift: the point transform of one character.
Vec2 TurnAndLift(Vec2 p, float degrees, float lift) {
  float r = degrees * 0.017453292f;
  float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c + lift};
}

}  // namespace

CurvedText::CurvedText()
    : VertexCurve(
          {{0, 0, 0, 0}, {0.25f, 2, 0, 0}, {0.5f, 0, 0, 0}, {0.75f, 2, 0, 0}, {1, 0, 0, 0}}) {}

void CurvedText::OnCreated() {
  m_TextComponent = Object().GetComponent<CanvasText>();
}

void CurvedText::OnStarted() {
  // Without a text there is nothing to bend; the routine would only spin.
  if (m_TextComponent) StartRoutine(WarpText());
}

KeyedCurve CurvedText::CopyCurve(const KeyedCurve& curve) {
  KeyedCurve copy(curve.Keys());
  copy.preWrapMode = curve.preWrapMode;
  copy.postWrapMode = curve.postWrapMode;
  return copy;
}

Routine CurvedText::WarpText() {
  VertexCurve.preWrapMode = CurveWrapMode::Clamp;
  VertexCurve.postWrapMode = CurveWrapMode::Clamp;
  m_TextComponent->havePropertiesChanged = true;
  CurveScale *= 10;
  float oldScale = CurveScale;
  KeyedCurve oldCurve = CopyCurve(VertexCurve);
  for (;;) {
    CanvasText* text = m_TextComponent.Get();
    if (!text) co_return;  // the text went away with its object's components
    if (!text->havePropertiesChanged && oldScale == CurveScale &&
        SecondKeyValue(oldCurve) == SecondKeyValue(VertexCurve)) {
      co_await NextFrame();
      continue;
    }
    oldScale = CurveScale;
    oldCurve = CopyCurve(VertexCurve);
    if (!WarpCharacters()) continue;
    text->UpdateVertexData();
    co_await WaitSeconds(0.025);
  }
}

bool CurvedText::WarpCharacters() {
  CanvasText& text = *m_TextComponent;
  text.ForceMeshUpdate();
  std::vector<TextCharacter>& chars = text.Characters();
  if (chars.empty()) return false;
  float minX = text.BoundsCenter().x - text.BoundsExtents().x;
  float maxX = text.BoundsCenter().x + text.BoundsExtents().x;
  float width = maxX - minX;
  if (!(width > 0)) return true;  // nothing has a place across a text of no width
  for (TextCharacter& ch : chars)
    if (ch.visible) BendCharacter(ch, minX, width, VertexCurve, CurveScale);
  return true;
}

void CurvedText::BendCharacter(TextCharacter& ch, float minX, float width, const KeyedCurve& curve,
                               float scale) {
  Vec2 offset{(ch.corners[0].x + ch.corners[2].x) / 2, ch.baseline};
  float x0 = (offset.x - minX) / width;
  float x1 = x0 + 0.0001f;
  float y0 = curve.Evaluate(x0) * scale;
  float y1 = curve.Evaluate(x1) * scale;
  Vec2 tangent{minX + width * x1 - offset.x, y1 - y0};
  float length = tangent.Length();
  tangent = length > 0.00001f ? tangent / length : Vec2{};
  float angle = std::acos(std::clamp(tangent.x, -1.0f, 1.0f)) * 57.29578f;
  if (!(tangent.y > 0)) angle = 360 - angle;
  for (Vec2& corner : ch.corners) corner = TurnAndLift(corner - offset, angle, y0) + offset;
}

void CurvedText::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldCurve(f, "VertexCurve", VertexCurve);
  f.Field("AngleMultiplier", AngleMultiplier);
  f.Field("SpeedMultiplier", SpeedMultiplier);
  f.Field("CurveScale", CurveScale);
}

INK_TYPE(CurvedText, Component) {}

}  // namespace ink
