/*
 * Holds pending tasks in an unsorted list under one mutex, which is released before a task runs. A
 * task may therefore call Schedule itself, and the loop in Advance picks up the new task if it is
 * already due. Stop empties the list and sets the flag that Schedule and TakeDue check first.
 */
#include "engine/services/simulated_clock.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace ink::services {

void SimulatedClock::Schedule(long long delayMs, std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (stopped_) return;
  // At nowMicros_ 16667 a delay of 5 gives 21667; a negative delay counts as 0.
  long long due = nowMicros_ + std::max(0LL, delayMs) * 1000;
  tasks_.push_back({due, ++scheduled_, std::move(work)});
}

bool SimulatedClock::TakeDue(Task& out) {
  std::lock_guard lock(mutex_);
  if (stopped_) return false;
  auto first = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
    return a.dueMicros != b.dueMicros ? a.dueMicros < b.dueMicros : a.order < b.order;
  });
  // The end() test comes first because an empty list has no task to read.
  if (first == tasks_.end() || first->dueMicros > nowMicros_) return false;
  out = std::move(*first);
  tasks_.erase(first);
  return true;
}

void SimulatedClock::Advance(double seconds) {
  {
    std::lock_guard lock(mutex_);
    nowMicros_ += std::llround(std::max(0.0, seconds) * 1e6);
  }
  // One at a time: tasks due together post in one fixed order, run after run.
  Task task{0, 0, {}};
  while (TakeDue(task)) std::thread(std::move(task.work)).join();
}

long long SimulatedClock::NowMicros() const {
  std::lock_guard lock(mutex_);
  return nowMicros_;
}

void SimulatedClock::Stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  tasks_.clear();
}

void SimulatedTimer::After(long long ms, std::function<void()> done) {
  clock_->Schedule(ms, [done = std::move(done)] { EndWait(done); });
}

}  // namespace ink::services
