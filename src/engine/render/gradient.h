#pragma once
// A colour that varies along 0..1 (a line's length): keys of time and colour, blended linearly.
// In data: "colorGradient": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#3060FF80"}]

#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace ink {

struct GradientKey {
  float time = 0;
  Color color;
  bool operator==(const GradientKey&) const = default;
};

class Gradient {
 public:
  Gradient() = default;
  /// One colour everywhere.
  explicit Gradient(Color c) : keys_{{0, c}} {}
  Gradient(Color start, Color end) : keys_{{0, start}, {1, end}} {}
  /// Keys in any order; kept sorted by time.
  void SetKeys(std::vector<GradientKey> keys);
  const std::vector<GradientKey>& Keys() const { return keys_; }
  /// The colour at t (clamped to 0..1); white when there are no keys.
  Color Evaluate(float t) const;
  /// Reads a list of {"time", "color"} records.
  void Read(Fields& f, std::string_view name);
  bool operator==(const Gradient&) const = default;

 private:
  std::vector<GradientKey> keys_;
};

Color LerpColor(Color a, Color b, float t);
Color Multiply(Color a, Color b);

}  // namespace ink
