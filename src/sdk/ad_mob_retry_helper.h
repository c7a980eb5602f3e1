#pragma once
// The common base of the ad controllers: the back-off reload. After a failure the controller
// loads again once 2^min(6, n) seconds of real time have passed, n being the waits started since
// the counter was last reset; while a wait runs, further reload requests are ignored. The wait
// runs on the services' timer; its end only posts the reload to the main thread.

#include <memory>

#include "sdk/morvel_sdk_plugin.h"

namespace sdk {

class AdMobRetryHelper {
 public:
  virtual ~AdMobRetryHelper() = default;
  AdMobRetryHelper(const AdMobRetryHelper&) = delete;
  AdMobRetryHelper& operator=(const AdMobRetryHelper&) = delete;

  /// Whether an ad is ready to show.
  virtual bool IsAdAvaliable() const = 0;
  /// Main thread: loads an ad.
  virtual void LoadAd() = 0;

  /// Back-off waits started since the last reset (tests).
  int RetryAttempt() const { return _loadRetryAttempt; }
  /// Whether a back-off wait runs (tests).
  bool ReloadScheduled() const { return _reloadScheduled; }

 protected:
  AdMobRetryHelper() = default;
  /// Main thread: starts a back-off wait unless one runs; returns at once.
  void ReloadAdAfterFailure();
  /// The next failure waits 2 s again; a running wait is not cut short.
  void ResetRetryAttempt() { _loadRetryAttempt = 0; }
  /// Tells a callback handed to the service or the timer whether this controller still lives.
  std::weak_ptr<int> Life() const { return life_; }

  Callback _onAdFinished;
  Callback _onAdFailed;

 private:
  static constexpr int _maxRetries = 6;
  bool _reloadScheduled = false;
  int _loadRetryAttempt = 0;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// Runs a callback of the game's, copied first so that it may replace the one stored.
inline void RunCallback(const Callback& callback) {
  Callback copy = callback;
  if (copy) copy();
}

}  // namespace sdk
