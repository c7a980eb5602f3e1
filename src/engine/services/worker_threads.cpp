/*
 * Sends each request through RunGuarded, either on a thread started here or as a task on the
 * simulated clock. Both routes check the shared stop flag just before the work and co-own it
 * through the captured pointer. Threads started here are kept in threads_ for Join; those of clock
 * tasks are joined by the clock's Advance.
 */
#include "engine/services/worker_threads.h"

#include <chrono>
#include <exception>

#include "engine/core/log.h"
#include "engine/services/simulated_clock.h"

namespace ink::services {
namespace {

// Rethrowing is how the text inside an exception_ptr is reached; `failure` must not be null.
std::string Message(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown failure";
  }
}

// Nothing thrown on a worker may leave its thread: that would end the process.
void RunGuarded(const std::function<void()>& work,
                const std::function<void(const std::string&)>& failed) {
  try {
    work();
    return;
  } catch (...) {
    std::string what = Message(std::current_exception());
    try {
      if (failed) failed(what);
    } catch (...) {
      Log::Error("A service worker could not end its failed request: " +
                 Message(std::current_exception()));
    }
  }
}

}  // namespace

void WorkerThreads::Run(int delayMs, std::function<void()> work,
                        std::function<void(const std::string&)> failed) {
  {
    std::lock_guard lock(stop_->mutex);
    if (stop_->stopped) return;
  }
  if (clock_) {
    clock_->Schedule(delayMs, [stop = stop_, work = std::move(work), failed = std::move(failed)] {
      {
        std::lock_guard lock(stop->mutex);
        // Checked again when the task falls due, because Stop may have come after Run queued it.
        if (stop->stopped) return;
      }
      RunGuarded(work, failed);
    });
    return;
  }
  std::thread t([delayMs, stop = stop_, work = std::move(work), failed = std::move(failed)] {
    {
      std::unique_lock lock(stop->mutex);
      auto wait = std::chrono::milliseconds(delayMs > 0 ? delayMs : 0);
      if (stop->wake.wait_for(lock, wait, [&] { return stop->stopped; })) return;
    }
    // The lock is released by now, so `work` may call Run, which takes the same mutex.
    RunGuarded(work, failed);
  });
  std::lock_guard lock(mutex_);
  threads_.push_back(std::move(t));
}

WorkerThreads::~WorkerThreads() {
  Stop();
}

void WorkerThreads::Stop() {
  {
    std::lock_guard lock(stop_->mutex);
    // Set under the mutex the waiters test it with, so a worker about to sleep cannot miss the
    // wake.
    stop_->stopped = true;
  }
  stop_->wake.notify_all();
  Join();
}

void WorkerThreads::Join() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    // Swapping the list out lets a worker being joined still call Run, which needs mutex_.
    threads.swap(threads_);
  }
  for (std::thread& t : threads)
    if (t.joinable()) t.join();
}

}  // namespace ink::services
