#include "engine/services/worker_threads.h"

#include <chrono>

namespace ink::services {

void WorkerThreads::Run(int delayMs, std::function<void()> work) {
  std::thread t([delayMs, stop = stop_, work = std::move(work)] {
    {
      std::unique_lock lock(stop->mutex);
      auto wait = std::chrono::milliseconds(delayMs > 0 ? delayMs : 0);
      if (stop->wake.wait_for(lock, wait, [&] { return stop->stopped; })) return;
    }
    work();
  });
  std::lock_guard lock(mutex_);
  threads_.push_back(std::move(t));
}

WorkerThreads::~WorkerThreads() {
  {
    std::lock_guard lock(stop_->mutex);
    stop_->stopped = true;
  }
  stop_->wake.notify_all();
  Join();
}

void WorkerThreads::Join() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    threads.swap(threads_);
  }
  for (std::thread& t : threads)
    if (t.joinable()) t.join();
}

}  // namespace ink::services
