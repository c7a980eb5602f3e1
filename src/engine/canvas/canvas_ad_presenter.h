#pragma once
// The placeholder ad screens of a windowed run: a full-screen canvas over the game with a
// title, a status line and a close button, and for rewarded ads a reward button, all in the
// current language. The paid event comes as the screen appears; closing reports the close; the
// reward button reports the reward, says so in the status line and goes away. Main thread
// only; the screen object is destroyed (deferred) when the ad closes or is destroyed.

#include <memory>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/services/ad_presenter.h"

namespace ink::services {

class CanvasAdPresenter : public AdPresenter {
 public:
  /// Draws over canvases of a lower sorting order.
  static constexpr int kSortingOrder = 30000;

  void Present(const std::shared_ptr<FullScreenAd>& ad, const ShowSettings& answer) override;
  /// The screen on display, or null (tests).
  SceneObject* Screen() const { return screen_.Get(); }

 private:
  Ref<SceneObject> screen_;
};

}  // namespace ink::services
