#pragma once
// One tween: over `duration` seconds, after `delay` seconds, it moves an eased share from 0 to 1
// and hands it to its apply function. It can be played forward (towards 1), played backwards
// (towards 0, without the delay) and rewound (back to 0 at once, stopped, delay armed again).
// Whoever owns it calls Update with each frame's scaled time. Main thread only.

#include <functional>

#include "engine/tween/ease.h"

namespace ink {

class Tween {
 public:
  /// `apply` receives the eased share (OutBack may go past 1). Nothing is applied until played.
  Tween(float duration, float delay, Ease ease, std::function<void(float)> apply);

  /// Plays towards the end from where it stands; nothing when already there or killed.
  void PlayForward();
  /// Plays towards the start from where it stands; nothing when already there or killed.
  void PlayBackwards();
  /// Back to the start state at once (applies share 0), stopped, with its delay armed again.
  void Rewind();
  /// Stops it for good: every later call does nothing.
  void Kill();
  /// Advances a playing tween by `dt` seconds.
  void Update(float dt);

  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  /// Seconds of the tween's own time reached (0..duration), the delay not counted.
  float Position() const { return position_; }
  bool IsPlaying() const { return playing_; }
  bool IsBackwards() const { return backwards_; }
  /// At its end (share 1).
  bool IsComplete() const { return position_ >= duration_ && started_; }
  /// Not killed.
  bool IsActive() const { return !killed_; }

  /// Killed on reaching its end when set (the default); keep it off to play it again.
  void SetAutoKill(bool autoKill) { autoKill_ = autoKill; }
  bool AutoKill() const { return autoKill_; }
  /// When set, a killed tween's owner may rebuild it in place instead of making a new one.
  void SetRecyclable(bool recyclable) { recyclable_ = recyclable; }
  bool Recyclable() const { return recyclable_; }

  /// Raised when a forward play reaches the end, and when a backward play reaches the start.
  std::function<void()> onComplete;
  std::function<void()> onRewind;

 private:
  void Apply();
  float duration_;
  float delay_;
  Ease ease_;
  std::function<void(float)> apply_;
  float position_ = 0;
  float delayLeft_;
  bool playing_ = false;
  bool backwards_ = false;
  bool started_ = false;  // has applied a value since the last rewind
  bool killed_ = false;
  bool autoKill_ = true;
  bool recyclable_ = false;
};

}  // namespace ink
