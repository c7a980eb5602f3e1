#pragma once
// Pointer input played back from a script of timed samples (headless runs, solution strokes,
// tests). A sample takes effect on the first frame whose unscaled clock has reached its time.
//
// The file is either a list of samples in screen pixels (origin bottom-left, y up; see
// engine/render/screen.h):
//   [{"t": 0.50, "x": 360, "y": 700, "down": true}, {"t": 0.60, "x": 400, "y": 700}, ...]
// or an object that names the space, "screen" or "world" (world units, converted through the
// main camera when the sample is played, so strokes can be written in level coordinates):
//   {"space": "world", "samples": [{"t": 0.5, "x": -1.5, "y": 0.2, "down": true}, ...]}
// "down" says whether the pointer is down from that moment (left out: unchanged); "keys" lists
// keys tapped at that moment ("F12", "Q"). Times must not decrease.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_events.h"

namespace ink {

struct PointerSample {
  double t = 0;
  Vec2 position;
  bool hasPosition = false;
  bool hasDown = false;
  bool down = false;
  std::vector<Key> keys;
};

class PointerScript : public InputSource {
 public:
  PointerScript() = default;
  PointerScript(std::vector<PointerSample> samples, bool worldSpace)
      : samples_(std::move(samples)), worldSpace_(worldSpace) {}

  /// Reads a script; throws DataError naming `file`, the JSON path and what was expected.
  static PointerScript Parse(std::string_view text, const std::string& file);
  static PointerScript Load(const std::string& path);

  void Poll(double time, InputEvents& out) override;

  const std::vector<PointerSample>& Samples() const { return samples_; }
  bool WorldSpace() const { return worldSpace_; }
  /// Whether every sample has been played.
  bool Finished() const { return next_ >= samples_.size(); }
  /// Time of the last sample (0 when empty).
  double Duration() const { return samples_.empty() ? 0 : samples_.back().t; }

 private:
  Vec2 ToScreen(Vec2 p);

  std::vector<PointerSample> samples_;
  bool worldSpace_ = false;
  size_t next_ = 0;
  bool down_ = false;
  bool warnedNoCamera_ = false;
  Vec2 lastPosition_;
};

}  // namespace ink
