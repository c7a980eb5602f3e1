// The service clients' threads: shutting the clients down joins a request whose work runs and
// ends every waiting request and back-off without its call; a failure thrown on a worker or a
// timer thread is logged in one line and ends the call as a failure instead of the process.
// "Thread" in the suite names: CI runs them under ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/service_clients.h"
#include "support/world_fixture.h"

namespace ink::services {
namespace {

constexpr int kHour = 3600 * 1000;

class ServiceThreadTest : public test::WorldTest {
 protected:
  ServiceClients clients;
};

TEST_F(ServiceThreadTest, ShutdownReturnsOnlyOnceTheWorkThatRunsHasFinished) {
  std::atomic<bool> started{false}, finished{false};
  clients.remoteConfig.FetchAndActivateAsync([&](bool, bool) {
    started = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finished = true;
  });
  while (!started) std::this_thread::yield();
  clients.Shutdown();
  EXPECT_TRUE(finished);
}

class ShutdownThreadTest : public ServiceThreadTest, public ::testing::WithParamInterface<bool> {};

// On the simulated clock two hours pass after the stop: whatever could still end has had its
// time, and the clock returns only once every task due by then has finished. In real time the
// stop has joined the threads that waited, so they are over when it returns.
TEST_P(ShutdownThreadTest, EndsEveryWaitingRequestAndBackOffWithoutItsCall) {
  const bool simulated = GetParam();
  if (simulated) clients.RunOnSimulatedClock();
  std::atomic<int> calls{0};
  clients.firebaseApp.settings.delayMs = kHour;
  clients.remoteConfig.settings.delayMs = kHour;
  clients.firebaseApp.CheckAndFixDependenciesAsync([&](auto) { ++calls; });
  clients.remoteConfig.SetDefaultsAsync({}, [&](bool) { ++calls; });
  clients.timer->After(kHour, [&] { ++calls; });
  clients.Shutdown();  // an hour: only the stop can end them
  clients.remoteConfig.settings.delayMs = 0;
  clients.remoteConfig.FetchAndActivateAsync([&](bool, bool) { ++calls; });
  clients.timer->After(0, [&] { ++calls; });
  clients.Join();
  if (simulated) clients.BetweenFrames(1, 2.0 * kHour / 1000);
  EXPECT_EQ(calls, 0) << "nothing ends once the clients are shut down";
  EXPECT_EQ(clients.remoteConfig.Recorder().Count("SetDefaultsAsync.done"), 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ShutdownThreadTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Simulated" : "RealTime"; });

TEST_F(ServiceThreadTest, ClientsAreInUseOnlyWhileTheirOwnerKeepsThem) {
  {
    ServiceClients owned;
    UseServices(&owned);
    EXPECT_EQ(&Services(), &owned);
  }
  EXPECT_FALSE(HasServices()) << "gone clients are never reached";
  UseServices(serviceClients.get());
}

TEST_F(ServiceThreadTest, AFetchFileThatIsAFolderFailsTheFetchWithOneLineNamingIt) {
  std::string folder = (tempDir / "remote_config.json").string();
  std::filesystem::create_directories(folder);
  clients.remoteConfig.settings.fetchFile = folder;
  std::atomic<int> ends{0};
  std::atomic<bool> ok{true};
  clients.remoteConfig.FetchAndActivateAsync([&](bool fetched, bool) {
    ok = fetched;
    ++ends;
  });
  clients.Join();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ok);
  ASSERT_EQ(log.Count(LogLevel::Error), 1) << "one line";
  EXPECT_TRUE(log.Contains("Remote config: " + folder + ": cannot be read")) << log.Lines()[0].text;
  auto done = clients.remoteConfig.Recorder().Calls("FetchAndActivateAsync.done");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(ToText(*done[0].Arg("ok")), "false");
}

// A continuation that throws must not end the process, nor be called a second time.
TEST_F(ServiceThreadTest, AThrowingContinuationIsLoggedInOneLineAndCalledOnce) {
  std::atomic<int> checks{0}, defaults{0};
  clients.firebaseApp.CheckAndFixDependenciesAsync([&](std::optional<DependencyStatus>) {
    ++checks;
    throw std::runtime_error("no memory left");
  });
  clients.remoteConfig.SetDefaultsAsync({}, [&](bool) {
    ++defaults;
    throw std::runtime_error("no memory left");
  });
  clients.Join();
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(defaults, 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << "one line each";
  EXPECT_TRUE(log.Contains("continuation failed (no memory left)"));
}

TEST_F(ServiceThreadTest, ATimerCallThatThrowsIsLoggedAndTheTimerGoesOn) {
  ThreadTimer timer(0.001);
  std::atomic<bool> first{false}, second{false};
  timer.After(1, [&] {
    first = true;
    throw std::runtime_error("posted nowhere");
  });
  timer.After(2, [&] { second = true; });
  while (!first || !second) std::this_thread::yield();
  timer.Stop();  // joins: the line is written by then
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("A timer's call failed: posted nowhere"));
}

}  // namespace
}  // namespace ink::services
