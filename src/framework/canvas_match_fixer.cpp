/*
 * Chooses the scaler's match from the canvas's aspect ratio at start and on each resize. With
 * limits 1.5 and 1.8, a 1200 by 1000 canvas (1.2) gets 0, 2000 by 1000 (2.0) gets 1, and 1.6
 * changes nothing.
 */
#include "framework/canvas_match_fixer.h"

#include "engine/canvas/canvas.h"
#include "engine/core/scene_object.h"
#include "engine/render/screen.h"

namespace ink {

float CanvasMatchFixer::_aspectRatio() const {
  const SceneObject& o = _scaler->Object();
  Rect r;
  if (auto* canvas = o.GetComponent<Canvas>())
    r = canvas->CanvasRect();
  else if (auto* rt = o.GetComponent<RectTransform>())
    r = rt->ScreenRect();
  else
    r = {0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
  return r.width / r.height;
}

void CanvasMatchFixer::_apply() {
  if (!_scaler) _scaler = Object().GetComponent<CanvasScaler>();
  // Written as !(x > 0) so that a NaN limit also stops here, as does 0 or a negative one.
  if (!_scaler || !(_match0LimitAspectRatio > 0) || !(_match1LimitAspectRatio > 0)) return;
  // A canvas with no size gives 0 / 0, a NaN, which fails both tests and leaves the match alone.
  if (_aspectRatio() < _match0LimitAspectRatio)
    _scaler->matchWidthOrHeight = 0;
  else if (_aspectRatio() > _match1LimitAspectRatio)
    _scaler->matchWidthOrHeight = 1;
}

void CanvasMatchFixer::SetMatch0AspectRatio() {
  if (_scaler) _match0LimitAspectRatio = _aspectRatio();
}

void CanvasMatchFixer::SetMatch1AspectRatio() {
  if (_scaler) _match1LimitAspectRatio = _aspectRatio();
}

void CanvasMatchFixer::OnStarted() {
  _apply();
}

void CanvasMatchFixer::OnRectResized() {
  _apply();
}

void CanvasMatchFixer::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "_scaler", _scaler);
  f.Field("_match0LimitAspectRatio", _match0LimitAspectRatio);
  f.Field("_match1LimitAspectRatio", _match1LimitAspectRatio);
}

INK_TYPE(CanvasMatchFixer, Component) {}

}  // namespace ink
