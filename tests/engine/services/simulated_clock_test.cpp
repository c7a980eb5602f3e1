// The simulated clock of headless runs: a task runs on a worker thread of its own at the first
// Advance by which its delay has passed, tasks due together run one at a time in a fixed order,
// and the clients' delays and the timer's waits count that clock, not the wall clock. "Thread"
// in the suite names: CI runs them under ThreadSanitizer.

#include "engine/services/simulated_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/services/service_clients.h"
#include "support/world_fixture.h"

namespace ink::services {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(SimulatedClockThreadTest, ATaskRunsOnAWorkerAtTheFirstAdvanceItsDelayHasPassed) {
  SimulatedClock clock;
  std::vector<int> ranAt;  // the advance after which it ran
  std::thread::id ranOn;
  clock.Schedule(150, [&] {
    ranOn = std::this_thread::get_id();
    ranAt.push_back(static_cast<int>(clock.NowMicros() / 16667));
  });
  for (int frame = 1; frame <= 12; ++frame) clock.Advance(kFrame);
  EXPECT_EQ(ranAt, std::vector<int>{9}) << "150 ms have passed after the ninth frame of 1/60 s";
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

TEST(SimulatedClockThreadTest, TasksDueTogetherRunOneAtATimeInTheOrderTheyFallDue) {
  SimulatedClock clock;
  std::vector<std::string> order;  // unguarded: a race here is what ThreadSanitizer would see
  clock.Schedule(30, [&] { order.push_back("30 first"); });
  clock.Schedule(10, [&] { order.push_back("10"); });
  clock.Schedule(30, [&] { order.push_back("30 second"); });
  clock.Schedule(0, [&] { order.push_back("0"); });
  clock.Advance(0.5);
  EXPECT_EQ(order, (std::vector<std::string>{"0", "10", "30 first", "30 second"}));
}

TEST(SimulatedClockThreadTest, WallClockTimeCountsForNothingAndStopDropsWhatWaits) {
  SimulatedClock clock;
  int runs = 0;
  clock.Schedule(1, [&] { ++runs; });
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  clock.Advance(0);
  EXPECT_EQ(runs, 0) << "only Advance moves the clock";
  clock.Stop();
  clock.Schedule(0, [&] { ++runs; });
  clock.Advance(10);
  EXPECT_EQ(runs, 0);
}

class SimulatedServicesThreadTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    clients.RunOnSimulatedClock();
  }
  /// Frames of 1/60 s until `done` or `limit`; the frame after which it became true, or -1.
  template <class Done>
  int FramesUntil(Done done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      clients.BetweenFrames(frame, kFrame);
      if (done()) return frame;
    }
    return -1;
  }
  ServiceClients clients;
};

TEST_F(SimulatedServicesThreadTest, ARequestsDelayEndsWhereThatMuchSimulatedTimeHasPassed) {
  clients.remoteConfig.settings.delayMs = 150;
  bool fetched = false;  // written by the worker while the main thread waits for it
  clients.remoteConfig.FetchAndActivateAsync([&](bool, bool) { fetched = true; });
  EXPECT_EQ(FramesUntil([&] { return fetched; }, 30), 9);
  auto done = clients.remoteConfig.Recorder().Calls("FetchAndActivateAsync.done");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].frame, 9) << "a worker's record carries the frame that had just ended";
}

TEST_F(SimulatedServicesThreadTest, TheTimersWaitsCountTheSameClock) {
  bool ended = false;
  clients.timer->After(2000, [&] { ended = true; });
  EXPECT_EQ(FramesUntil([&] { return ended; }, 200), 120) << "2 s of frames of 1/60 s";
}

TEST_F(SimulatedServicesThreadTest, ShutdownDropsWhatTheClockHolds) {
  bool called = false;
  clients.firebaseApp.CheckAndFixDependenciesAsync([&](auto) { called = true; });
  clients.timer->After(0, [&] { called = true; });
  clients.Shutdown();
  EXPECT_EQ(FramesUntil([&] { return called; }, 5), -1);
}

}  // namespace
}  // namespace ink::services
