#pragma once
// The remote-services start-up: the dependency check; then, when every dependency is available,
// the default app, fatal crash reports, the remote-configuration defaults from
// FirebaseRemoteConfigSettings, and fetch-and-activate; then completion. Each request finishes
// on a worker thread, whose continuation only posts its step to the main thread through the
// MainThreadDispatcher, so every step, the completion and the held calls run on the main thread.
//
// It is also the gate for work that needs these services: CallAfterInit runs an action at once
// after completion and holds it, in arrival order, before (for the whole run when the start-up
// stopped).

#include <deque>
#include <memory>
#include <optional>

#include "engine/services/firebase_app_client.h"
#include "sdk/morvel_sdk_plugin.h"

namespace sdk {

class FirebaseInit : public IInitiable {
 public:
  bool IsInitialized() const override { return _isInitialized; }
  /// Main thread: logs step 1 and requests the dependency check; returns at once.
  void Initialize(Callback onInitialized) override;
  /// Main thread: runs `action` now when the start-up has completed, else holds it. An absent
  /// action is ignored.
  void CallAfterInit(Callback action);
  /// How many actions are held (tests).
  size_t HeldCount() const { return _onInitializedQueue.size(); }

 private:
  void OnDependencies(std::optional<ink::services::DependencyStatus> status,
                      Callback onInitialized);
  void _setRemoteConfig(Callback onInitialized);
  void OnDefaultsSet(Callback onInitialized);
  void OnFetched(Callback onInitialized);
  /// Continuation of a worker: posts `step` to the main thread, where it runs only while this
  /// plug-in lives.
  std::function<void()> OnMainThread(std::function<void()> step) const;

  bool _isInitialized = false;
  std::deque<Callback> _onInitializedQueue;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace sdk
