/*
 * Fetches review information early, spends it on one prompt and keeps the store page as the
 * fallback. InitReview serves both the quiet fetch at start and the forced one inside
 * LaunchReview; a failure of the quiet one opens nothing.
 */
#include "game/morvel_store_review.h"

#include "engine/platform/web_link.h"
#include "engine/services/review_client.h"

namespace ink {

INK_TYPE(MorvelStoreReview, Component) {
  b.Method("Review", &MorvelStoreReview::Review);
}

std::string MorvelStoreReview::StorePageAddress(const std::string& applicationIdentifier) {
  return "https://play.google.com/store/apps/details?id=" + applicationIdentifier;
}

void MorvelStoreReview::OnStarted() {
  _routine = std::make_shared<RoutineStop>();
  StartRoutine(InitReview(false, _routine));
}

void MorvelStoreReview::Review() {
  StartRoutine(LaunchReview());
}

Routine MorvelStoreReview::InitReview(bool force, std::shared_ptr<RoutineStop> stop) {
  if (!_reviewManager) _reviewManager = services::ReviewService::Get().CreateManager();
  std::shared_ptr<services::ReviewRequestOperation> op = _reviewManager->RequestReviewFlow();
  // The awaiter is built outside the co_await: this compiler destroys temporaries of a
  // co_await operand twice, which would release `op` early.
  WaitAwaiter requested = WaitUntil([op] { return op->IsDone(); });
  co_await requested;
  // The early fetch carries a flag and the forced one passes null. Once stopped, the early fetch
  // drops its late result, so it cannot replace what the forced request stored.
  if (stop && stop->stopped) co_return;
  if (op->Error() == services::kReviewNoError) {
    _playReviewInfo = op->GetResult();
  } else if (force) {
    DirectlyOpen();
  }
}

Routine MorvelStoreReview::LaunchReview() {
  if (!_playReviewInfo) {
    // The early fetch may still be waiting here, and it must not store a result beside the new
    // request.
    if (_routine) _routine->stopped = true;
    Routine forced = InitReview(true, nullptr);
    co_await forced;
    // The forced request failed and has already opened the store page.
    if (!_playReviewInfo) co_return;
  }
  std::shared_ptr<services::ReviewOperation> op = _reviewManager->LaunchReviewFlow(_playReviewInfo);
  WaitAwaiter launched = WaitUntil([op] { return op->IsDone(); });
  co_await launched;
  // The information serves one launch, even a failed one, so the next prompt requests it again.
  _playReviewInfo = nullptr;
  if (op->Error() != services::kReviewNoError) DirectlyOpen();
}

void MorvelStoreReview::DirectlyOpen() {
  WebLink::Open(StorePageAddress(Object().GetWorld().applicationIdentifier));
}

}  // namespace ink
