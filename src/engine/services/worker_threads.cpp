#include "engine/services/worker_threads.h"

#include <chrono>

namespace ink::services {

void WorkerThreads::Run(int delayMs, std::function<void()> work) {
  std::thread t([delayMs, work = std::move(work)] {
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    work();
  });
  std::lock_guard lock(mutex_);
  threads_.push_back(std::move(t));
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
