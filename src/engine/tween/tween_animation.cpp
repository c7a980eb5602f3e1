/*
 * Turns the component's settings into a Tween that animates its own object. CreateTween samples
 * the object through CurrentValue, fixes both end values and gives the Tween a function that
 * writes each blended value back through ApplyValue. All kinds share one Vec3, with single numbers
 * kept in x. OnFrame then drives the tween, and the play controls pass straight to it.
 */
#include "engine/tween/tween_animation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/canvas_text.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace ink {
namespace {

const std::vector<std::string> kKindNames = {"LocalMove", "AnchorPos", "Scale", "Rotate", "Fade"};

Vec3 LerpV(Vec3 a, Vec3 b, float t) {
  // The share is not clamped, so an overshooting ease passes the target: from 0 to 10, share 1.1
  // gives 11.
  return a + (b - a) * t;
}

}  // namespace

Vec3 TweenAnimation::CurrentValue() const {
  SceneObject& o = Object();
  switch (animationType) {
    case TweenKind::LocalMove:
      return o.LocalPosition();
    case TweenKind::AnchorPos:
      if (auto* rt = o.GetComponent<RectTransform>()) return Vec3(rt->anchoredPosition);
      return {};
    case TweenKind::Scale:
      return o.LocalScale();
    case TweenKind::Rotate:
      return {o.LocalRotation(), 0, 0};
    case TweenKind::Fade:
      // ApplyValue must look components up in this same order, or the tween would start from one
      // component's alpha and write another's.
      if (auto* g = o.GetComponent<CanvasGroup>()) return {g->alpha, 0, 0};
      if (auto* i = o.GetComponent<CanvasImage>()) return {i->color.a, 0, 0};
      if (auto* t = o.GetComponent<CanvasText>()) return {t->color.a, 0, 0};
      return {1, 0, 0};
  }
  return {};
}

// Counterpart of CurrentValue: each case writes what that one reads. Kinds whose component is
// absent write nothing.
void TweenAnimation::ApplyValue(Vec3 v) {
  SceneObject& o = Object();
  switch (animationType) {
    case TweenKind::LocalMove:
      return o.SetLocalPosition(v);
    case TweenKind::AnchorPos:
      if (auto* rt = o.GetComponent<RectTransform>()) rt->anchoredPosition = v.xy();
      return;
    case TweenKind::Scale:
      return o.SetLocalScale(v);
    case TweenKind::Rotate:
      return o.SetLocalRotation(v.x);
    case TweenKind::Fade:
      if (auto* g = o.GetComponent<CanvasGroup>())
        g->alpha = v.x;
      else if (auto* i = o.GetComponent<CanvasImage>())
        i->color.a = v.x;
      else if (auto* t = o.GetComponent<CanvasText>())
        t->color.a = v.x;
      return;
  }
}

void TweenAnimation::CreateTween(bool regenerateIfExists, bool andPlay) {
  // A killed tween does not count as existing, so it is rebuilt even without regenerateIfExists.
  if (tween_ && tween_->IsActive() && !regenerateIfExists) {
    if (andPlay) tween_->PlayForward();
    return;
  }
  Vec3 from = CurrentValue(), to = endValue;
  // These kinds use x alone; the other parts are zeroed to match the form CurrentValue returns.
  if (animationType == TweenKind::Rotate || animationType == TweenKind::Fade)
    to = {endValue.x, 0, 0};
  if (isFrom) std::swap(from, to);
  // Both ends are captured by value, so later changes to endValue or to the object do not alter a
  // built tween. The function also holds this, so the tween must not outlive the component that
  // owns it.
  auto apply = [this, from, to](float share) { ApplyValue(LerpV(from, to, share)); };
  // Rebuilding in place keeps pointers from GetTween valid, while the other branch frees the old
  // Tween. Both ways the callbacks, auto-kill and recyclable settings return to Tween's defaults
  // and have to be set again.
  if (tween_ && !tween_->IsActive() && tween_->Recyclable()) {
    *tween_ = Tween(duration, delay, ease, apply);  // reuses the killed tween's storage
  } else {
    tween_ = std::make_unique<Tween>(duration, delay, ease, apply);
  }
  // The Tween applies nothing until its delay has passed, so without this the object would stay at
  // its old value until then.
  if (isFrom) ApplyValue(from);
  if (andPlay) tween_->PlayForward();
}

void TweenAnimation::PlayForward() {
  if (tween_) tween_->PlayForward();
}

void TweenAnimation::PlayBackwards() {
  if (tween_) tween_->PlayBackwards();
}

void TweenAnimation::Rewind() {
  if (tween_) tween_->Rewind();
}

void TweenAnimation::OnStarted() {
  // A tween built earlier by other code is kept, and is not played from here.
  if (autoPlay && !tween_) CreateTween(false, true);
}

void TweenAnimation::OnFrame() {
  if (tween_) tween_->Update(Object().GetWorld().GetTime().deltaTime);
}

void TweenAnimation::Serialize(Fields& f) {
  Super::Serialize(f);
  int kind = static_cast<int>(animationType);
  f.Enum("animationType", kind, kKindNames);
  // Keeps the cast within the five kinds; the bound must grow with TweenKind and kKindNames.
  animationType = static_cast<TweenKind>(std::clamp(kind, 0, 4));
  f.Field("endValue", endValue);
  f.Field("duration", duration);
  f.Field("delay", delay);
  int e = static_cast<int>(ease);
  f.Enum("ease", e, EaseNames());
  ease = static_cast<Ease>(std::clamp(e, 0, static_cast<int>(EaseNames().size()) - 1));
  f.Field("isFrom", isFrom);
  f.Field("autoPlay", autoPlay);
  // Only the duration is checked, since Tween treats a negative delay as none.
  if (duration < 0) throw DataError(f.Where("duration") + ": expected 0 or more seconds");
}

INK_TYPE(TweenAnimation, Component) {
  b.Method("PlayForward", &TweenAnimation::PlayForward);
  b.Method("PlayBackwards", &TweenAnimation::PlayBackwards);
  b.Method("Rewind", &TweenAnimation::Rewind);
}

}  // namespace ink
