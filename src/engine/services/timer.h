#pragma once
// Real-time waits that do not depend on frames (the language's task-library timers). The game
// uses one process-wide timer; tests put in their own to shorten or drive the waits.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ink::services {

class Timer {
 public:
  virtual ~Timer() = default;
  /// Calls `done` once `ms` milliseconds of real time have passed, on a timer thread; returns at
  /// once. Any thread.
  virtual void After(long long ms, std::function<void()> done) = 0;
  /// Ends every running wait without its call and joins what runs them; later waits never end.
  /// The owner calls it before anything a call touches goes. Not from a timer thread.
  virtual void Stop() {}
};

/// Runs the call of a wait that has ended (on the thread that ends it); a failure is logged in
/// one line and goes no further.
void EndWait(const std::function<void()>& done);

/// One thread per wait. `scale` multiplies every wait (1: real time; tests use less). Waits
/// still running at Stop (or when the timer goes) end at once without calling back, so quitting
/// never waits for a back-off. A call that throws is logged in one line and dropped.
class ThreadTimer : public Timer {
 public:
  explicit ThreadTimer(double scale = 1.0) : scale_(scale), stop_(std::make_shared<Stopper>()) {}
  ~ThreadTimer() override;
  void After(long long ms, std::function<void()> done) override;
  void Stop() override;

 private:
  struct Stopper {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
  };
  double scale_;
  std::shared_ptr<Stopper> stop_;
  struct Wait {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::mutex mutex_;
  std::vector<Wait> waits_;  // finished ones are joined by the next After
};

}  // namespace ink::services
