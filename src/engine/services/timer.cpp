/*
 * Gives each wait a thread that sleeps on a condition variable until its time is up or the stop
 * flag is set. Flag, mutex and variable sit in one block that the threads co-own, while mutex_
 * guards the list of waits.
 */
#include "engine/services/timer.h"

#include <chrono>
#include <exception>

#include "engine/core/log.h"

namespace ink::services {
// Nothing thrown on a timer thread may leave it: that would end the process.
void EndWait(const std::function<void()>& done) {
  try {
    if (done) done();
  } catch (const std::exception& e) {
    Log::Error(std::string("A timer's call failed: ") + e.what());
  } catch (...) {
    Log::Error("A timer's call failed");
  }
}

ThreadTimer::~ThreadTimer() {
  Stop();
}

void ThreadTimer::Stop() {
  {
    std::lock_guard lock(stop_->mutex);
    stop_->stopped = true;
  }
  stop_->wake.notify_all();
  std::vector<Wait> waits;
  {
    std::lock_guard lock(mutex_);
    // Taken out of the list first, so the joins run without holding mutex_.
    waits.swap(waits_);
  }
  for (Wait& w : waits)
    if (w.thread.joinable()) w.thread.join();
}

void ThreadTimer::After(long long ms, std::function<void()> done) {
  {
    std::lock_guard lock(stop_->mutex);
    if (stop_->stopped) return;
  }
  // With scale_ 0.25, 2 ms become 500 microseconds; whole milliseconds would cut that to 0.
  auto wait = std::chrono::microseconds(static_cast<long long>(ms * 1000.0 * scale_));
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread t([wait, stop = stop_, finished, done = std::move(done)] {
    bool stopped;
    {
      std::unique_lock lock(stop->mutex);
      // True means stopped, false that the time ran out; a spurious wake goes back to waiting.
      stopped = stop->wake.wait_for(lock, wait, [&] { return stop->stopped; });
    }
    if (!stopped) EndWait(done);
    *finished = true;
  });
  std::lock_guard lock(mutex_);
  for (auto it = waits_.begin(); it != waits_.end();) {
    // The flag is the thread's last step, so this join hardly blocks.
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
