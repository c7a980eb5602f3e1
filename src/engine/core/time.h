#pragma once
// The frame clock. Scaled time drives game waits and physics; unscaled time runs regardless.

namespace ink {

struct Time {
  double time = 0;  // scaled seconds since the world started
  double unscaledTime = 0;
  float deltaTime = 0;  // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // the physics step
  double fixedTime = 0;          // scaled time up to which physics has stepped
  long long frameCount = 0;      // frames started so far
};

}  // namespace ink
