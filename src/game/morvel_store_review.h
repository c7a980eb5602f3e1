#pragma once
// The store-review prompt: asks for a rating through the in-app review service and falls back
// to the store's web page for the application when the service reports any error. Review
// information is fetched once at start so that the first prompt needs no request of its own.
// Everything runs as routines on this object's frame loop.

#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "framework/singleton.h"

namespace ink {

namespace services {
class ReviewManager;
struct ReviewInfo;
}  // namespace services

class MorvelStoreReview : public Singleton<MorvelStoreReview> {
  INK_OBJECT(MorvelStoreReview, Component)
 public:
  /// Starts LaunchReview on this object (bound to a control).
  void Review();
  /// The prompt; the caller starts it on this object.
  Routine LaunchReview();
  /// The store page address for an application identifier.
  static std::string StorePageAddress(const std::string& applicationIdentifier);

  bool HasReviewInfo() const { return static_cast<bool>(_playReviewInfo); }

  void OnStarted() override;

 private:
  /// A stop flag the pre-fetch checks when it resumes; stopping leaves its request unobserved.
  struct RoutineStop {
    bool stopped = false;
  };

  Routine InitReview(bool force, std::shared_ptr<RoutineStop> stop);
  void DirectlyOpen();

  std::shared_ptr<services::ReviewManager> _reviewManager;
  std::shared_ptr<services::ReviewInfo> _playReviewInfo;
  std::shared_ptr<RoutineStop> _routine;
};

}  // namespace ink
