/*
 * Lets one routine await another and builds the wait records the frame loop goes by. An awaited
 * child runs at once; only if it suspends is it handed to the world's routine list, with the
 * parent stored as its continuation. Each wait fixes its frame or deadline when it is created, not
 * when it is awaited.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ink {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. Nothing escapes, so a failed routine still reaches its
    // final suspend and resumes whoever awaited it.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_ready() {
  if (!handle_) return true;
  handle_.resume();
  if (handle_.done()) {
    // Finished without suspending, so the frame is freed here and the parent carries on without a
    // trip through the scheduler.
    handle_.destroy();
    handle_ = {};
    return true;
  }
  return false;
}

void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
  World& w = World::Current();
  handle_.promise().continuation = parent;
  parent.promise().wait = {};
  parent.promise().wait.kind = WaitKind::Child;
  World::RoutineEntry e;
  // Ownership moves to the entry; otherwise this Routine's destructor would destroy a frame still
  // being scheduled.
  e.handle = Release();
  // The child takes on the owner that is current while the parent runs.
  e.owner = w.currentOwner_;
  if (e.owner) e.ownerToken = e.owner->Token();
  w.routines_.push_back(std::move(e));
}

WaitAwaiter NextFrame() {
  WaitState w;
  w.kind = WaitKind::NextFrame;
  w.frame = World::Current().GetTime().frameCount;
  return {std::move(w)};
}

WaitAwaiter WaitSeconds(double seconds) {
  WaitState w;
  w.kind = WaitKind::ScaledTime;
  w.until = World::Current().GetTime().time + seconds;
  return {std::move(w)};
}

WaitAwaiter WaitMs(double ms) {
  return WaitSeconds(ms / 1000.0);
}

WaitAwaiter WaitRealSeconds(double seconds) {
  WaitState w;
  w.kind = WaitKind::UnscaledTime;
  w.until = World::Current().GetTime().unscaledTime + seconds;
  return {std::move(w)};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
  WaitState w;
  w.kind = WaitKind::Until;
  w.predicate = std::move(predicate);
  return {std::move(w)};
}

void RunTask(Routine routine) {
  World::Current().StartRoutine(std::move(routine), nullptr);
}

}  // namespace ink
