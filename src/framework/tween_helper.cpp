/*
 * Collects the object's tweens once, then steers them together as the object is switched on,
 * switched off or reversed. Both Reverse overloads end in _Reverse, which starts the backward play
 * and times its report with a delayed call owned by this component.
 */
#include "framework/tween_helper.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "framework/extensions/scene_object_extensions.h"

namespace ink {

void TweenHelper::OnCreated() {
  doAnimations.clear();
  for (TweenAnimation* a : Object().GetComponents<TweenAnimation>()) {
    doAnimations.emplace_back(a);
    a->CreateTween(false, false);
    if (Tween* t = a->GetTween()) {
      t->SetAutoKill(false);
      t->SetRecyclable(true);
    }
  }
}

void TweenHelper::OnActivated() {
  for (auto& a : doAnimations)
    if (a) a->PlayForward();
}

void TweenHelper::OnDeactivated() {
  for (auto& a : doAnimations)
    if (a) a->Rewind();
}

void TweenHelper::Reverse() {
  _Reverse(nullptr);
}

void TweenHelper::Reverse(std::function<void()> action) {
  _Reverse(std::move(action));
}

void TweenHelper::_Reverse(std::function<void()> action) {
  float wait = 0;
  for (auto& a : doAnimations) {
    if (!a) continue;
    a->PlayBackwards();
    // Duration and delay are summed per tween: 0.5 + 0.2 and 0.3 + 0.6 give a wait of 0.9.
    wait = std::max(wait, a->duration + a->delay);
  }
  SceneObjectExtensions::CallWithDelay(this, wait, [this, action = std::move(action)] {
    if (action) action();
    onReverseComplete.Invoke();
  });
}

void TweenHelper::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("onReverseComplete", onReverseComplete);
}

INK_TYPE(TweenHelper, Component) {
  // Reverse is overloaded, so the cast picks the version without arguments.
  b.Method("Reverse", static_cast<void (TweenHelper::*)()>(&TweenHelper::Reverse));
}

}  // namespace ink
