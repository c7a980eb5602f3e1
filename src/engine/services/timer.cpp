#include "engine/services/timer.h"

#include <chrono>

namespace ink::services {

ThreadTimer::~ThreadTimer() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(threads_);
  }
  for (std::thread& t : threads)
    if (t.joinable()) t.join();
}

void ThreadTimer::After(long long ms, std::function<void()> done) {
  auto wait = std::chrono::microseconds(static_cast<long long>(ms * 1000.0 * scale_));
  std::thread t([wait, done = std::move(done)] {
    std::this_thread::sleep_for(wait);
    if (done) done();
  });
  std::lock_guard lock(mutex_);
  threads_.push_back(std::move(t));
}

}  // namespace ink::services
