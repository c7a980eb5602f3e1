#pragma once
// Where a shown full-screen ad appears. The simulated ads service hands every show to the
// presenter in use; the presenter puts the placeholder screen up and reports what the player
// did through the ad's Report calls, on the main thread. The headless presenter answers by the
// show settings; a windowed one lets the player answer.

#include <memory>

#include "engine/services/ads_types.h"

namespace ink::services {

class FullScreenAd;

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  /// Main thread: shows `ad`. `answer` is what a headless run should do.
  virtual void Present(const std::shared_ptr<FullScreenAd>& ad, const ShowSettings& answer) = 0;
};

/// Answers after `answer.frames` frames: a failure, or the paid event, the reward (before or
/// after the close, or never) and the close; `Stay` leaves the ad on screen for a test to end.
class HeadlessAdPresenter : public AdPresenter {
 public:
  void Present(const std::shared_ptr<FullScreenAd>& ad, const ShowSettings& answer) override;
};

}  // namespace ink::services
