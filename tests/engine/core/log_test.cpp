// The engine log: levels, capture, and lines from many threads at once.

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace ink {
namespace {

TEST(Log, CaptureSeesLinesWithTheirLevels) {
  Log::SetEcho(false);
  LogCapture capture;
  Log::Info("hello");
  Log::Warning("Key X not found");
  Log::Error("boom");
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "Key X not found"));
  EXPECT_FALSE(capture.Has(LogLevel::Info, "Key X not found"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains("ell"));
}

TEST(LogThreads, LinesFromManyThreadsAreAllKeptWhole) {
  Log::SetEcho(false);
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i)
        Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(capture.Count(LogLevel::Info), 1600);
  EXPECT_TRUE(capture.Has(LogLevel::Info, "thread 7 line 199"));
}

}  // namespace
}  // namespace ink
