// The real-time timer: waits end on a timer thread; a timer that goes ends its waits at once
// without calling back. "Thread" in the suite name: CI runs it under ThreadSanitizer.

#include "engine/services/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ink::services {
namespace {

TEST(TimerThreadTest, AWaitEndsOnAnotherThread) {
  std::atomic<bool> called{false};
  std::thread::id caller = std::this_thread::get_id(), ran;
  {
    ThreadTimer timer(0.001);
    timer.After(1, [&] {
      ran = std::this_thread::get_id();
      called = true;
    });
    while (!called) std::this_thread::yield();
  }
  EXPECT_NE(ran, caller);
}

TEST(TimerThreadTest, DestroyingTheTimerEndsItsWaitsWithoutCallingBack) {
  std::atomic<int> calls{0};
  {
    ThreadTimer timer;
    timer.After(3600 * 1000, [&] { ++calls; });  // an hour: only the stop can end it
  }
  EXPECT_EQ(calls, 0);
}

TEST(TimerThreadTest, ManyWaitsEachCallBackOnce) {
  std::atomic<int> calls{0};
  {
    ThreadTimer timer(0.0001);
    for (int i = 0; i < 50; ++i) timer.After(10, [&] { ++calls; });
    while (calls < 50) std::this_thread::yield();
  }
  EXPECT_EQ(calls, 50);
}

}  // namespace
}  // namespace ink::services
