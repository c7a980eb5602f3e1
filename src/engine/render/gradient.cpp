/*
 * Blends colours between time-sorted keys. SetKeys does the sorting that Evaluate's forward search
 * relies on, and Read goes through it too.
 */
#include "engine/render/gradient.h"

#include <algorithm>

namespace ink {

Color LerpColor(Color a, Color b, float t) {
  return {LerpF(a.r, b.r, t), LerpF(a.g, b.g, t), LerpF(a.b, b.b, t), LerpF(a.a, b.a, t)};
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Gradient::SetKeys(std::vector<GradientKey> keys) {
  // Stable, so keys with equal times keep their given order and form a hard step there.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return {};
  t = Clamp01(t);
  if (t <= keys_.front().time) return keys_.front().color;
  for (size_t i = 1; i < keys_.size(); ++i) {
    const GradientKey& a = keys_[i - 1];
    const GradientKey& b = keys_[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      // With keys at 0.2 and 0.6, t = 0.3 blends a quarter of the way.
      return span > 0 ? LerpColor(a.color, b.color, (t - a.time) / span) : b.color;
    }
  }
  return keys_.back().color;
}

void Gradient::Read(Fields& f, std::string_view name) {
  // An absent field leaves the current keys as they are.
  if (!f.Has(name)) return;
  std::vector<GradientKey> keys;
  f.List(name, [&keys](Fields& item) {
    GradientKey k;
    item.Field("time", k.time);
    item.Field("color", k.color);
    keys.push_back(k);
  });
  SetKeys(std::move(keys));
}

}  // namespace ink
