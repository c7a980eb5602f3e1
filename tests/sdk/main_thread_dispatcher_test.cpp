// The main-thread dispatcher: order, posts from inside a drain and from other threads, failures,
// and the task form. The suite names carry "Dispatcher" so CI runs them under ThreadSanitizer.

#include "sdk/main_thread_dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <thread>

#include "sdk_fixture.h"

namespace sdk::test {
namespace {

class DispatcherTest : public SdkTest {
 protected:
  // The base set-up runs first because the world it provides is needed to create the dispatcher's
  // object.
  void SetUp() override {
    SdkTest::SetUp();
    dispatcher = world->CreateObject("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
  }
  void Frame() { world->Frame(1.0f / 60.0f); }
  MainThreadDispatcher* dispatcher = nullptr;
  // The worker threads below only post closures that append here. The appends happen in a drain on
  // the main thread, so the vector needs no lock.
  std::vector<std::string> ran;  // touched on the main thread only
};

TEST_F(DispatcherTest, ActionsPostedFromAWorkerRunInTheNextFrameInPostingOrder) {
  // The thread is joined before anything is checked, so both posts are surely in the queue when
  // the frame runs.
  std::thread([this] {
    dispatcher->Enqueue([this] { ran.push_back("a"); });
    dispatcher->Enqueue([this] { ran.push_back("b"); });
  }).join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before a drain";
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  Frame();
  EXPECT_EQ(ran.size(), 2u) << "each entry runs once";
}

// The drain goes on until the queue is empty instead of stopping at the length it started with.
// The inner post goes to the back, behind "second". Posting from inside an action must also not
// deadlock, although the drain holds the lock.
TEST_F(DispatcherTest, AnActionPostedDuringTheDrainRunsInTheSameDrainBehindTheWaitingOnes) {
  dispatcher->Enqueue([this] {
    ran.push_back("first");
    dispatcher->Enqueue([this] { ran.push_back("posted inside"); });
  });
  dispatcher->Enqueue([this] { ran.push_back("second"); });
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted inside"}));
}

TEST_F(DispatcherTest, AWorkerPostingWhileTheMainThreadDrainsWaitsAndItsActionRunsNextFrame) {
  std::atomic<bool> started{false}, posted{false};
  // Starts as true, so the check below fails if the action did not run at all.
  bool postedWhileDraining = true;
  std::thread worker;
  dispatcher->Enqueue([&] {
    worker = std::thread([&] {
      started = true;
      dispatcher->Enqueue([this] { ran.push_back("from worker"); });
      posted = true;
    });
    while (!started) std::this_thread::yield();
    // `started` is set just before the worker calls Enqueue, so it does not prove that the worker
    // has reached the lock. The yields give it ample time to append if it could.
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    // The drain holds the lock, so the worker cannot have appended yet.
    postedWhileDraining = posted;
  });
  Frame();
  // Joined before the second frame, so that the worker's post is certain to be in the queue by
  // then.
  worker.join();
  EXPECT_FALSE(postedWhileDraining);
  EXPECT_TRUE(ran.empty()) << "a post from another thread during a drain waits for the next";
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"from worker"}));
}

// Eight threads post 200 actions each, 1600 in all, while the main thread drains. Nothing is
// promised about the order between threads, so each one has its own list and only that list's
// order is checked.
TEST_F(DispatcherTest, ManyThreadsPostingAtOnceLoseNothingAndKeepEachThreadsOrder) {
  constexpr int kThreads = 8, kPosts = 200;
  // Sized before the threads start, since the closures keep a reference to it and index it
  // directly.
  std::vector<std::vector<int>> seen(kThreads);
  std::atomic<int> finished{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t, &seen, &finished] {
      for (int i = 0; i < kPosts; ++i) dispatcher->Enqueue([t, i, &seen] { seen[t].push_back(i); });
      ++finished;
    });
  // Drain while they post: every action lands in one of these frames.
  while (finished < kThreads) Frame();
  for (auto& th : threads) th.join();
  // The last posts may have arrived after the final frame of the loop, so one more drain is needed
  // once every thread has ended.
  Frame();
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << "thread " << t;
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

// Each failure is contained in its own entry. The throwing action and the empty function each give
// one error line, two in total, and both entries behind them run in the same frame.
TEST_F(DispatcherTest, AFailingActionIsLoggedAndTheEntriesBehindItStillRun) {
  dispatcher->Enqueue([] { throw std::runtime_error("boom"); });
  dispatcher->Enqueue([this] { ran.push_back("after"); });
  dispatcher->Enqueue(std::function<void()>());  // absent: fails in its own routine
  dispatcher->Enqueue([this] { ran.push_back("last"); });
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"after", "last"}));
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 2);
}

// Unlike an empty function, an absent routine fails outside the protection of a single entry: the
// exception leaves the drain and ends it for this frame. The entry is taken off the queue before
// it fails, so the next frame goes on with "behind" and does not meet the same failure again.
TEST_F(DispatcherTest, AnAbsentRoutineFailsItsEntryAndTheEntriesBehindItWaitForTheNextFrame) {
  dispatcher->Enqueue([this] { ran.push_back("before"); });
  dispatcher->Enqueue(ink::Routine());
  dispatcher->Enqueue([this] { ran.push_back("behind"); });
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"before"}));
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("OnFrame of MainThreadDispatcher")) << "the failure left the drain";
  EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 1u) << "the failed entry is gone, one waits";
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "behind"}));
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 1);
}

TEST_F(DispatcherTest, TheTaskCompletesRightAfterItsActionRanOrHoldsItsFailure) {
  std::future<void> ok = dispatcher->EnqueueAsync([this] { ran.push_back("ok"); });
  std::future<void> bad = dispatcher->EnqueueAsync([] { throw std::runtime_error("bad"); });
  // A zero wait only polls. Calling get() here would hang, because the thread that waits is the
  // one that has to run the frame.
  EXPECT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  Frame();
  // Asserted, so that a task that did not complete stops the test instead of blocking in get().
  ASSERT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_NO_THROW(ok.get());
  EXPECT_THROW(bad.get(), std::runtime_error);
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 0) << "a failure set on the task is not logged";
}

TEST_F(DispatcherTest, ARoutineEntryRunsItsLaterStepsOnLaterFrames) {
  // The lambda captures nothing and takes the vector as a parameter. A coroutine would keep using
  // the lambda's captures after the lambda is gone, while the fixture's `ran` is still there when
  // the second step runs.
  auto steps = [](std::vector<std::string>& out) -> ink::Routine {
    out.push_back("step 1");
    co_await ink::NextFrame();
    out.push_back("step 2");
  };
  std::thread([&] { dispatcher->Enqueue(steps(ran)); }).join();
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"step 1"}));
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"step 1", "step 2"}));
}

// Both components drain one shared queue, so "x" must run once however many dispatchers exist in
// that frame. The Ref tests false once its object has been removed, and Instance still names the
// first dispatcher.
TEST_F(DispatcherTest, ADuplicateDispatcherDrainsTheSameQueueAndRemovesItself) {
  ink::Ref<ink::SceneObject> second = world->CreateObject("Second");
  second->AddComponent<MainThreadDispatcher>();
  dispatcher->Enqueue([this] { ran.push_back("x"); });
  Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"x"}));
  EXPECT_FALSE(second);
  EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
}

// Workers may post until the process ends, so the queue is never destroyed: an entry still
// waiting at exit is neither run nor destroyed. In a fresh process, so that the queue is made
// there.
TEST(DispatcherExitDeathTest, AnEntryStillQueuedAtExitIsNeverDestroyed) {
  // This style runs the test binary again for the child instead of only forking, which gives the
  // fresh process that the case needs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct Witness {
          // `_Exit` ends the process at once. Calling `exit` from a destructor that runs during
          // `exit` would be undefined behaviour.
          ~Witness() { std::_Exit(3); }  // the queue was torn down
        };
        auto witness = std::make_shared<Witness>();
        MainThreadDispatcher::Post([witness] {});
        witness.reset();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sdk::test
