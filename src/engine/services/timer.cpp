#include "engine/services/timer.h"

#include <chrono>

namespace ink::services {

ThreadTimer::~ThreadTimer() {
  {
    std::lock_guard lock(stop_->mutex);
    stop_->stopped = true;
  }
  stop_->wake.notify_all();
  std::vector<Wait> waits;
  {
    std::lock_guard lock(mutex_);
    waits.swap(waits_);
  }
  for (Wait& w : waits)
    if (w.thread.joinable()) w.thread.join();
}

void ThreadTimer::After(long long ms, std::function<void()> done) {
  auto wait = std::chrono::microseconds(static_cast<long long>(ms * 1000.0 * scale_));
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread t([wait, stop = stop_, finished, done = std::move(done)] {
    bool stopped;
    {
      std::unique_lock lock(stop->mutex);
      stopped = stop->wake.wait_for(lock, wait, [&] { return stop->stopped; });
    }
    if (!stopped && done) done();
    *finished = true;
  });
  std::lock_guard lock(mutex_);
  for (auto it = waits_.begin(); it != waits_.end();) {
    if (*it->finished) {
      it->thread.join();
      it = waits_.erase(it);
    } else {
      ++it;
    }
  }
  waits_.push_back({std::move(t), std::move(finished)});
}

}  // namespace ink::services
