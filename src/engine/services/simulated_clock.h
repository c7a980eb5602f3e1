#pragma once
// The clock of headless runs: simulated milliseconds that the runner moves on between frames by
// each frame's unscaled time. The simulated clients' delays and the real-time timer's waits are
// counted on it instead of on the wall clock, so a run repeats exactly however fast the machine
// is. A task still runs on a worker thread of its own and hands its result to the main thread
// the way it always does; the runner only waits, between frames, for the tasks due by then, so
// what they post is queued before the next frame's drain.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/services/timer.h"

namespace ink::services {

class SimulatedClock {
 public:
  /// Any thread: `work` becomes due `delayMs` simulated milliseconds from now (0 or less: at
  /// the next Advance). Dropped after Stop.
  void Schedule(long long delayMs, std::function<void()> work);
  /// Main thread, between frames (never inside one): moves the clock on by `seconds` and runs
  /// every task due by then, one at a time in the order they fall due (ties in the order they
  /// were scheduled), each on its own thread, returning when the last has finished.
  void Advance(double seconds);
  /// Simulated time since the start, in microseconds.
  long long NowMicros() const;
  /// Drops every task not yet run; later ones are dropped too.
  void Stop();

 private:
  struct Task {
    long long dueMicros;
    long long order;
    std::function<void()> work;
  };
  bool TakeDue(Task& out);

  mutable std::mutex mutex_;
  long long nowMicros_ = 0;
  long long scheduled_ = 0;
  bool stopped_ = false;
  std::vector<Task> tasks_;
};

/// The timer of headless runs: each wait ends on the simulated clock. A call that throws is
/// logged in one line and dropped.
class SimulatedTimer : public Timer {
 public:
  explicit SimulatedTimer(std::shared_ptr<SimulatedClock> clock) : clock_(std::move(clock)) {}
  void After(long long ms, std::function<void()> done) override;
  void Stop() override { clock_->Stop(); }

 private:
  std::shared_ptr<SimulatedClock> clock_;
};

}  // namespace ink::services
