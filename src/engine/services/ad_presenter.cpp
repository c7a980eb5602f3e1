/*
 * Headless shows are answered from their settings: Present waits the configured number of frames,
 * then Answer reports back to the ad, either a failure or the paid event, reward and close.
 */
#include "engine/services/ad_presenter.h"

#include "engine/services/ad_objects.h"

namespace ink::services {
namespace {

void Answer(const std::shared_ptr<FullScreenAd>& ad, const ShowSettings& s) {
  // The ad may have been closed or destroyed while the frames ran down, so its state is checked
  // again before anything is reported.
  if (ad->IsDestroyed() || !ad->IsShowing()) return;
  if (s.outcome == ShowSettings::Outcome::Fail) {
    ad->ReportFailed({1, "The ad could not be shown."});
    return;
  }
  if (s.paid) ad->ReportPaid({s.paidMicros, "USD", 1});
  bool rewarded = ad->Format() == AdFormat::Rewarded;
  if (rewarded && s.reward == ShowSettings::RewardTiming::BeforeClose) ad->ReportReward();
  ad->ReportClosed();
  if (rewarded && s.reward == ShowSettings::RewardTiming::AfterClose)
    RunAfterFrames(1, [ad] { ad->ReportReward(); });
}

}  // namespace

void HeadlessAdPresenter::Present(const std::shared_ptr<FullScreenAd>& ad,
                                  const ShowSettings& answer) {
  if (answer.outcome == ShowSettings::Outcome::Stay) return;
  RunAfterFrames(answer.frames, [ad, answer] { Answer(ad, answer); });
}

}  // namespace ink::services
