#pragma once
// The threads on which the simulated remote-services clients finish their asynchronous work.
// Each request gets its own thread. Join waits for them all, so a test never leaves a request
// running into the next one; Stop (and the owner's end) ends the requests still waiting without
// their work and joins every thread, so no worker outlives what it touches.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ink::services {

class SimulatedClock;

class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads();

  /// Runs `work` on a new thread after `delayMs` milliseconds of real time. A failure thrown by
  /// `work` goes to `failed` with its message, on the same thread, so the request still ends (a
  /// failure thrown by `failed` is logged and dropped). After Stop nothing starts.
  void Run(int delayMs, std::function<void()> work,
           std::function<void(const std::string& what)> failed);
  /// Waits until every started thread has finished. Not from inside a worker.
  void Join();
  /// Ends every waiting request without its work and joins every thread. Not from a worker.
  void Stop();
  /// Counts later delays on `clock` (headless runs): each request then runs on a thread of its
  /// own when the clock passes its delay. Before the first request.
  void UseClock(std::shared_ptr<SimulatedClock> clock) { clock_ = std::move(clock); }

 private:
  struct Stopper {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
  };
  std::shared_ptr<Stopper> stop_ = std::make_shared<Stopper>();
  std::shared_ptr<SimulatedClock> clock_;
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace ink::services
