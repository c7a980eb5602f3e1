#pragma once
// Keyed curves: keys of (time, value, in-tangent, out-tangent) joined by cubic Hermite segments,
// evaluated at any time; the wrap modes say what the curve yields before its first key and after
// its last. In data:
//   "VertexCurve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2, "inTangent": 0,
//                             "outTangent": 0}], "preWrapMode": "Clamp", "postWrapMode": "Loop"}
// A key's tangents default to 0 (flat).

#include <string_view>
#include <vector>

namespace ink {

class Fields;

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

/// Clamp: the end key's value. Loop: the curve repeats. PingPong: it repeats mirrored.
enum class CurveWrapMode { Clamp = 0, Loop = 1, PingPong = 2 };

class KeyedCurve {
 public:
  KeyedCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit KeyedCurve(std::vector<CurveKey> keys);

  CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
  CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

  /// The curve's value at `time`: 0 without keys, the one key's value with one key.
  float Evaluate(float time) const;

  const std::vector<CurveKey>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }
  /// Adds a key at its place by time; returns its index.
  int AddKey(CurveKey key);
  /// Replaces key `index` (kept sorted by time); an index out of range is ignored.
  void MoveKey(int index, CurveKey key);

 private:
  float WrapTime(float time) const;
  std::vector<CurveKey> keys_;
};

/// Reads a curve field (see the data form above); absent data keeps the curve as it is.
void FieldCurve(Fields& f, std::string_view name, KeyedCurve& curve);

}  // namespace ink
