/*
 * Runs the Firebase start-up as a chain of asynchronous requests, each main-thread step issuing
 * the next request. Worker continuations touch no members; they post to the dispatcher, and the
 * posted step first checks that this object still exists. The chain ends by running the completion
 * callback, setting the flag and draining the actions queued meanwhile. Flag and queue need no
 * lock because they are used on the main thread alone.
 */
#include "sdk/firebase_init.h"

#include <exception>
#include <map>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/morvel_sdk.h"
#include "sdk/remote_values.h"

namespace sdk {
namespace {

using ink::services::RemoteDefault;

void Step(int n) {
  ink::Log::Info("[Firebase] - Initialize " + std::to_string(n));
}

// emplace leaves an existing entry alone and reports false, which becomes the exception. For
// example, "speed" in both the bool and the long map throws while the long map is being added.
template <class T>
void AddAll(std::map<std::string, RemoteDefault>& into, const std::map<std::string, T>& values) {
  for (const auto& [key, value] : values)
    if (!into.emplace(key, RemoteDefault(value)).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
}

}  // namespace

// Only a weak reference travels with the step, so a pending request does not prolong this object's
// life. Expiry is tested when the posted step runs, not when it is posted, because the object may
// be destroyed in between.
std::function<void()> FirebaseInit::OnMainThread(std::function<void()> step) const {
  std::weak_ptr<int> life = life_;
  return [life, step = std::move(step)] {
    MainThreadDispatcher::Post([life, step] {
      if (!life.expired()) step();
    });
  };
}

void FirebaseInit::Initialize(Callback onInitialized) {
  Step(1);
  ink::Singleton<MainThreadDispatcher>::Instance();  // exists before any worker posts
  std::weak_ptr<int> life = life_;
  ink::services::Services().firebaseApp.CheckAndFixDependenciesAsync(
      [this, life, onInitialized](std::optional<ink::services::DependencyStatus> status) {
        // Same guard as OnMainThread, written out because the status has to be carried along to
        // the step.
        MainThreadDispatcher::Post([this, life, onInitialized, status] {
          if (!life.expired()) OnDependencies(status, onInitialized);
        });
      });
}

void FirebaseInit::OnDependencies(std::optional<ink::services::DependencyStatus> status,
                                  Callback onInitialized) {
  Step(2);
  if (!status) return;  // the check failed without a status: the chain ends silently
  if (*status != ink::services::DependencyStatus::Available) {
    ink::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                    ink::services::DependencyStatusName(*status));
    return;
  }
  Step(3);
  ink::Singleton<MorvelSDK>::Instance()->firebaseApp =
      ink::services::Services().firebaseApp.DefaultInstance();
  ink::services::Services().crashlytics.SetReportUncaughtExceptionsAsFatal(true);
  Step(4);
  _setRemoteConfig(onInitialized);
}

void FirebaseInit::_setRemoteConfig(Callback onInitialized) {
  FirebaseRemoteConfigSettings* s = ink::Singleton<FirebaseRemoteConfigSettings>::Instance();
  std::map<std::string, RemoteDefault> defaults;
  AddAll(defaults, s->boolValues);  // a key in two maps fails here and ends the chain
  AddAll(defaults, s->longValues);
  AddAll(defaults, s->stringValues);
  AddAll(defaults, s->doubleValues);
  Step(6);
  // The result flag of the request is discarded, so the chain moves on whether or not the defaults
  // were accepted.
  auto next = OnMainThread([this, onInitialized] { OnDefaultsSet(onInitialized); });
  ink::services::Services().remoteConfig.SetDefaultsAsync(std::move(defaults),
                                                          [next](bool) { next(); });
}

void FirebaseInit::OnDefaultsSet(Callback onInitialized) {
  Step(7);
  auto next = OnMainThread([this, onInitialized] { OnFetched(onInitialized); });
  // Both results are ignored here too: a fetch that brings nothing new still leads to completion.
  ink::services::Services().remoteConfig.FetchAndActivateAsync([next](bool, bool) { next(); });
}

void FirebaseInit::OnFetched(Callback onInitialized) {
  Step(8);
  // If this callback throws, the flag stays false and the queue stays held.
  if (onInitialized) onInitialized();  // before the flag: its own calls are held and run last
  _isInitialized = true;
  while (!_onInitializedQueue.empty()) {
    // Taken off the queue before it runs. The flag is already set, so an action that calls
    // CallAfterInit runs the new one on the spot: with A and B held, a D submitted by A runs
    // inside A, ahead of B.
    Callback action = std::move(_onInitializedQueue.front());
    _onInitializedQueue.pop_front();
    try {
      action();
    } catch (const std::exception& e) {
      // One failing send must not strand the calls held behind it.
      ink::Log::Error(std::string("[Firebase] A held call failed: ") + e.what());
    }
  }
}

void FirebaseInit::CallAfterInit(Callback action) {
  if (!action) return;
  if (_isInitialized) {
    // Runs inside the caller, so an exception reaches the caller, whereas one from a held action
    // is logged by the drain loop.
    action();
    return;
  }
  _onInitializedQueue.push_back(std::move(action));
}

}  // namespace sdk
