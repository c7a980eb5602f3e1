#pragma once
// The threads on which the simulated remote-services clients finish their asynchronous work.
// Each request gets its own thread; the owner joins them all when it goes (or on Join), so a
// test never leaves a request running into the next one.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ink::services {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads() { Join(); }

  /// Runs `work` on a new thread after `delayMs` milliseconds of real time.
  void Run(int delayMs, std::function<void()> work);
  /// Waits until every started thread has finished. Not from inside a worker.
  void Join();

 private:
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace ink::services
