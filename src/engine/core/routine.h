#pragma once
// Step-wise routines on the frame loop, as C++20 coroutines:
//
//   Routine Blink(SceneObject& o) { for (;;) { o.SetActive(!o.ActiveSelf()); co_await WaitMs(500);
//   } } component.StartRoutine(Blink(obj));   // owned: ends when the object deactivates or dies
//   RunTask(SaveLater());                 // fire-and-forget: ends only when it returns
//
// Waits count scaled game time unless they say otherwise; they resume in the frame loop's
// routine step (see world.h). A routine can await another routine; it then resumes in the
// frame in which the inner one returns.
//
// GCC 12 destroys a lambda or a braced temporary written inside a co_await operand twice.
// Name such a value first:  auto ready = [&] { ... };  co_await WaitUntil(ready);

#include <coroutine>
#include <functional>
#include <memory>

namespace ink {

enum class WaitKind { None, NextFrame, ScaledTime, UnscaledTime, Until, Child };

struct WaitState {
  WaitKind kind = WaitKind::None;
  long long frame = 0;  // resume once the frame counter passes this
  double until = 0;     // resume once the clock reaches this
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    std::coroutine_handle<> continuation;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Hands the coroutine over (to the scheduler); the Routine is empty afterwards.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine from another routine runs it at once.
  bool await_ready();
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() {}

 private:
  Handle handle_;
};

/// Sets the wait of the awaiting routine and suspends it.
struct WaitAwaiter {
  WaitState wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Resumes in the next frame.
WaitAwaiter NextFrame();
/// Waits `ms` milliseconds of scaled game time (never ends while the time scale is 0).
WaitAwaiter WaitMs(double ms);
/// Waits seconds of scaled game time.
WaitAwaiter WaitSeconds(double seconds);
/// Waits seconds of unscaled time.
WaitAwaiter WaitRealSeconds(double seconds);
/// Resumes in the first frame in which `predicate` holds (checked each frame).
WaitAwaiter WaitUntil(std::function<bool()> predicate);

/// Starts a fire-and-forget routine owned by nobody.
void RunTask(Routine routine);

}  // namespace ink
