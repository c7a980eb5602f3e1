#include "sdk/ad_mob_retry_helper.h"

#include <algorithm>

#include "engine/services/service_clients.h"
#include "sdk/main_thread_dispatcher.h"

namespace sdk {

void AdMobRetryHelper::ReloadAdAfterFailure() {
  if (_reloadScheduled) return;
  _reloadScheduled = true;
  int n = ++_loadRetryAttempt;
  long long ms = (1LL << std::min(_maxRetries, n)) * 1000;
  ink::Singleton<MainThreadDispatcher>::Instance();  // exists before the wait can end
  std::weak_ptr<int> life = life_;
  ink::services::Services().timer->After(ms, [this, life] {
    // Timer thread: only the hand-over; the controller is touched on the main thread.
    MainThreadDispatcher::Post([this, life] {
      if (life.expired()) return;
      _reloadScheduled = false;
      if (IsAdAvaliable()) return;
      LoadAd();
    });
  });
}

}  // namespace sdk
