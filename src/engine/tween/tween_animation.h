#pragma once
// A tween component: describes one tween of its own object (what is animated, to which value,
// how long, after which delay) and can build it, play it forward, play it backwards and rewind
// it. It advances its tween in OnFrame with the frame's scaled time. In data:
//   {"type": "TweenAnimation", "animationType": "Scale", "endValue": [1.2, 1.2, 1],
//    "duration": 0.3, "delay": 0.1, "ease": "OutBack", "isFrom": false, "autoPlay": false}
// Kinds: LocalMove (local position), AnchorPos (the RectTransform's anchored position), Scale
// (local scale), Rotate (local rotation, endValue.x degrees), Fade (endValue.x: the alpha of the
// object's CanvasGroup, else of its CanvasImage or CanvasText colour).

#include <memory>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace ink {

enum class TweenKind { LocalMove = 0, AnchorPos, Scale, Rotate, Fade };

class TweenAnimation : public Component {
  INK_OBJECT(TweenAnimation, Component)
 public:
  TweenKind animationType = TweenKind::Scale;
  Vec3 endValue{1, 1, 1};
  float duration = 1;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  /// Runs from endValue to the value the object had when the tween was built.
  bool isFrom = false;
  /// Builds and plays the tween at start when no tween was built before.
  bool autoPlay = false;

  /// Builds the tween from the object's current value (for isFrom it jumps to endValue at once).
  /// An existing live tween is kept unless regenerateIfExists; a killed recyclable one is
  /// rebuilt in place. Plays it forward when andPlay.
  void CreateTween(bool regenerateIfExists = false, bool andPlay = true);
  /// The built tween, or null before CreateTween.
  Tween* GetTween() const { return tween_.get(); }

  // Data-wirable controls; each does nothing before the tween is built.
  void PlayForward();
  void PlayBackwards();
  void Rewind();

  void Serialize(Fields& f) override;
  void OnStarted() override;
  void OnFrame() override;

 private:
  Vec3 CurrentValue() const;
  void ApplyValue(Vec3 v);
  std::unique_ptr<Tween> tween_;
};

}  // namespace ink
