#pragma once
// The threads on which the simulated remote-services clients finish their asynchronous work.
// Each request gets its own thread. Join waits for them all, so a test never leaves a request
// running into the next one; when the owner goes, requests still waiting end without their work.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ink::services {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads();

  /// Runs `work` on a new thread after `delayMs` milliseconds of real time.
  void Run(int delayMs, std::function<void()> work);
  /// Waits until every started thread has finished. Not from inside a worker.
  void Join();

 private:
  struct Stop {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
  };
  std::shared_ptr<Stop> stop_ = std::make_shared<Stop>();
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace ink::services
