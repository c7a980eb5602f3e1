#pragma once
// Real-time waits that do not depend on frames (the language's task-library timers). The game
// uses one process-wide timer; tests put in their own to shorten or drive the waits.

#include <functional>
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
};

/// One thread per wait. `scale` multiplies every wait (1: real time; tests use less). Joins its
/// threads when destroyed.
class ThreadTimer : public Timer {
 public:
  explicit ThreadTimer(double scale = 1.0) : scale_(scale) {}
  ~ThreadTimer() override;
  void After(long long ms, std::function<void()> done) override;

 private:
  double scale_;
  std::mutex mutex_;
  std::vector<std::thread> threads_;
};

}  // namespace ink::services
