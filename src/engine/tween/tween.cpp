/*
 * Moves a position between 0 and the duration and passes the eased share to the apply function.
 * Update does the work; the play calls only set direction and state. Going forward the delay is
 * used up first, while going backwards ignores it.
 */
#include "engine/tween/tween.h"

#include <algorithm>

namespace ink {

Tween::Tween(float duration, float delay, Ease ease, std::function<void(float)> apply)
    : duration_(std::max(0.0f, duration)),
      delay_(delay),
      ease_(ease),
      apply_(std::move(apply)),
      delayLeft_(std::max(0.0f, delay)) {}

void Tween::PlayForward() {
  if (killed_) return;
  backwards_ = false;
  // started_ is needed for a zero duration, where position 0 already counts as the end before
  // anything was applied.
  playing_ = !(started_ && position_ >= duration_);
}

void Tween::PlayBackwards() {
  if (killed_) return;
  backwards_ = true;
  playing_ = position_ > 0 || started_;
}

void Tween::Rewind() {
  if (killed_) return;
  position_ = 0;
  delayLeft_ = std::max(0.0f, delay_);
  playing_ = false;
  backwards_ = false;
  started_ = false;
  Apply();
}

void Tween::Kill() {
  killed_ = true;
  playing_ = false;
}

void Tween::Apply() {
  // With no duration there is nothing to divide by, so started_ alone picks the start or the end.
  float share = duration_ > 0 ? position_ / duration_ : (started_ ? 1.0f : 0.0f);
  if (apply_) apply_(ApplyEase(ease_, share));
}

void Tween::Update(float dt) {
  if (!playing_ || killed_ || dt < 0) return;
  if (backwards_) {
    position_ = std::max(0.0f, position_ - dt);
    // Cleared before Apply so that a zero-length tween yields share 0 here.
    if (position_ <= 0) started_ = false;
    Apply();
    if (position_ <= 0) {
      playing_ = false;
      if (onRewind) onRewind();
    }
    return;
  }
  if (delayLeft_ > 0) {
    float used = std::min(delayLeft_, dt);
    delayLeft_ -= used;
    // Time left over after the delay counts at once: 0.1 s of delay and a dt of 0.25 advance the
    // tween by 0.15 s.
    dt -= used;
    if (delayLeft_ > 0) return;
  }
  started_ = true;
  position_ = std::min(duration_, position_ + dt);
  Apply();
  if (position_ < duration_) return;
  playing_ = false;
  if (onComplete) onComplete();
  // Runs after onComplete, so the kill holds even if the callback started the tween again.
  if (autoKill_) Kill();
}

}  // namespace ink
