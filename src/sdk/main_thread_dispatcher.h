#pragma once
// Hands work from other threads to the main thread. Any thread posts; once per frame the
// registered dispatcher runs everything posted since, on the main thread, in posting order.
// One process-wide queue under one re-entrant lock; the drain holds the lock while entries run,
// so an entry posted by a running entry runs in the same drain, and one posted by another thread
// during a drain waits for the lock and runs in the next frame.
//
// Main-thread code must not block waiting for work that needs a drain (the future of
// EnqueueAsync), and an entry must not wait for a thread that may itself be posting.

#include <functional>
#include <future>

#include "engine/core/routine.h"
#include "framework/singleton.h"

namespace sdk {

class MainThreadDispatcher : public ink::Singleton<MainThreadDispatcher> {
  INK_OBJECT(MainThreadDispatcher, ink::Singleton<MainThreadDispatcher>)
 public:
  /// Any thread: the routine starts in the next drain on the dispatcher's routine runner. An
  /// absent routine is queued like any other; when its turn comes its entry fails, the failure
  /// leaves the drain (the engine logs it) and the entries behind it wait for the next frame.
  void Enqueue(ink::Routine routine);
  /// Any thread: the action runs in the next drain, as the first step of a routine (a failure is
  /// logged by the routine runner and the drain goes on).
  void Enqueue(std::function<void()> action);
  /// Any thread: as Enqueue; the future completes on the main thread right after the action ran,
  /// or holds its failure.
  std::future<void> EnqueueAsync(std::function<void()> action);

  /// Any thread, without reaching any dispatcher object: the action form of Enqueue. Worker
  /// threads use this, so they never touch (or create) an engine object.
  static void Post(std::function<void()> action);

  /// A routine that runs the action, waits one frame and ends.
  static ink::Routine ActionWrapper(std::function<void()> action);

  /// The drain.
  void OnFrame() override;

  /// Tests only: drops every queued entry (the game never clears the queue).
  static void ClearQueueForTests();
  /// How many entries wait (any thread).
  static size_t QueuedCount();
};

}  // namespace sdk
