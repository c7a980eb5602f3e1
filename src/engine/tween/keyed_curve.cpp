/*
 * Evaluates a curve through sorted keys and reads such curves from data. Evaluate first folds the
 * time into the keys' range with WrapTime, then finds the two keys around it and blends them in
 * Segment. Everything relies on keys_ being sorted by time, which the constructor and AddKey keep
 * up.
 */
#include "engine/tween/keyed_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/fields.h"

namespace ink {
namespace {

const std::vector<std::string> kWrapNames = {"Clamp", "Loop", "PingPong"};

bool Earlier(const CurveKey& a, const CurveKey& b) {
  return a.time < b.time;
}

// One Hermite segment; an infinite tangent holds the left key's value (a stepped segment).
float Segment(const CurveKey& a, const CurveKey& b, float time) {
  float dt = b.time - a.time;
  // Keys at the same time would otherwise divide by zero below.
  if (dt <= 0) return a.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // The slopes are per unit of time while s runs from 0 to 1, so they are scaled by dt. At s = 0
  // only h00 is 1 and at s = 1 only h01 is, so the segment meets both keys exactly.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

KeyedCurve::KeyedCurve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys of equal time keep their given order; AddKey likewise puts a new key after its
  // equals.
  std::stable_sort(keys_.begin(), keys_.end(), Earlier);
}

int KeyedCurve::AddKey(CurveKey key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key, Earlier);
  auto placed = keys_.insert(at, key);  // may move the keys: measure from the new start
  return static_cast<int>(placed - keys_.begin());
}

void KeyedCurve::MoveKey(int index, CurveKey key) {
  if (index < 0 || index >= Length()) return;
  keys_.erase(keys_.begin() + index);
  // The key may land at another index: with times 0, 1, 2, moving key 0 to time 3 makes it key 2.
  AddKey(key);
}

float KeyedCurve::WrapTime(float time) const {
  float first = keys_.front().time, last = keys_.back().time;
  float span = last - first;
  bool before = time < first;
  CurveWrapMode mode = before ? preWrapMode : postWrapMode;
  if (span <= 0 || mode == CurveWrapMode::Clamp) return std::clamp(time, first, last);
  float offset = std::fmod(time - first, span);
  // fmod keeps the sign of its first argument: with keys from 0 to 2, time -0.5 gives -0.5, which
  // becomes 1.5.
  if (offset < 0) offset += span;
  if (mode == CurveWrapMode::Loop) return first + offset;
  // PingPong: even spans run forward, odd ones backward.
  long long n = static_cast<long long>(std::floor((time - first) / span));
  // With keys from 0 to 2, time 2.5 has n = 1 and offset 0.5, giving 1.5. Time -0.5 has n = -1 and
  // offset 1.5, giving 0.5; n % 2 is then -1, hence the test against 0.
  return (n % 2 == 0) ? first + offset : last - offset;
}

float KeyedCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (keys_.size() == 1) return keys_.front().value;
  float t = WrapTime(time);
  // Finds the first key strictly after t, so a time exactly on a key starts the segment to its
  // right, and the last key's time falls to the end case.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), CurveKey{t, 0, 0, 0}, Earlier);
  if (next == keys_.begin()) return keys_.front().value;
  if (next == keys_.end()) return keys_.back().value;
  return Segment(*(next - 1), *next, t);
}

void FieldCurve(Fields& f, std::string_view name, KeyedCurve& curve) {
  if (!f.Has(name)) return;
  f.Record(name, [&curve](Fields& r) {
    if (r.Has("keys")) {
      std::vector<CurveKey> keys;
      r.List("keys", [&keys](Fields& k) {
        CurveKey key;
        k.Field("time", key.time);
        k.Field("value", key.value);
        k.Field("inTangent", key.inTangent);
        k.Field("outTangent", key.outTangent);
        keys.push_back(key);
      });
      // The new curve starts with both modes at Clamp, so the old ones are carried over in case
      // the data leaves them out.
      CurveWrapMode pre = curve.preWrapMode, post = curve.postWrapMode;
      curve = KeyedCurve(std::move(keys));
      curve.preWrapMode = pre;
      curve.postWrapMode = post;
    }
    int pre = static_cast<int>(curve.preWrapMode), post = static_cast<int>(curve.postWrapMode);
    r.Enum("preWrapMode", pre, kWrapNames);
    r.Enum("postWrapMode", post, kWrapNames);
    curve.preWrapMode = static_cast<CurveWrapMode>(std::clamp(pre, 0, 2));
    curve.postWrapMode = static_cast<CurveWrapMode>(std::clamp(post, 0, 2));
  });
}

}  // namespace ink
