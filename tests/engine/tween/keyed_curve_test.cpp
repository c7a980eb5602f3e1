// Keyed curves: Hermite segments through the keys, wrap modes at both ends, and the data form.

#include "engine/tween/keyed_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/case_name.h"

namespace ink {
namespace {

KeyedCurve DoubleHump() {
  return KeyedCurve({{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}});
}

TEST(KeyedCurve, PassesThroughItsKeysAndEasesBetweenFlatOnes) {
  KeyedCurve c = DoubleHump();
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0);
  // Flat tangents: halfway is halfway, a quarter of the way is the smoothstep value 5/32.
  EXPECT_FLOAT_EQ(c.Evaluate(0.125f), 1);
  EXPECT_NEAR(c.Evaluate(0.0625f), 2 * (3 * 0.0625f - 2 * 0.015625f), 1e-5);
  // Near a flat key the curve barely moves.
  EXPECT_NEAR(c.Evaluate(0.2501f), 2, 1e-6);
}

TEST(KeyedCurve, TangentsShapeTheSegment) {
  // Slopes of 1 at both ends of a 0..1 rise give the straight line.
  KeyedCurve line({{0, 0, 1, 1}, {1, 1, 1, 1}});
  for (float t : {0.1f, 0.3f, 0.77f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6);
  // Keys given out of order are sorted; a steep leaving slope overshoots early on.
  KeyedCurve steep({{1, 1, 0, 0}, {0, 0, 4, 4}});
  EXPECT_GT(steep.Evaluate(0.25f), 0.25f + 0.2f);
  // An infinite tangent holds the left value until the next key.
  float inf = std::numeric_limits<float>::infinity();
  KeyedCurve stepped({{0, 3, 0, inf}, {1, 7, 0, 0}});
  EXPECT_FLOAT_EQ(stepped.Evaluate(0.99f), 3);
  EXPECT_FLOAT_EQ(stepped.Evaluate(1), 7);
}

struct WrapCase {
  const char* name;
  CurveWrapMode mode;
  float time;
  float expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.name << " at " << c.time;
}

class KeyedCurveWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(KeyedCurveWrap, OutsideTheKeys) {
  // A straight rise from (1, 0) to (3, 4).
  KeyedCurve c({{1, 0, 2, 2}, {3, 4, 2, 2}});
  c.preWrapMode = c.postWrapMode = GetParam().mode;
  EXPECT_NEAR(c.Evaluate(GetParam().time), GetParam().expected, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, KeyedCurveWrap,
    ::testing::Values(WrapCase{"ClampBefore", CurveWrapMode::Clamp, -5, 0},
                      WrapCase{"ClampAfter", CurveWrapMode::Clamp, 9, 4},
                      WrapCase{"LoopAfter", CurveWrapMode::Loop, 3.5f, 1},
                      WrapCase{"LoopBefore", CurveWrapMode::Loop, 0.5f, 3},
                      WrapCase{"PingPongFirstReturn", CurveWrapMode::PingPong, 3.5f, 3},
                      WrapCase{"PingPongSecondRise", CurveWrapMode::PingPong, 5.5f, 1},
                      WrapCase{"PingPongBefore", CurveWrapMode::PingPong, 0.5f, 1}),
    ::test::ByName());

TEST(KeyedCurve, FewKeysAndEditedKeys) {
  EXPECT_FLOAT_EQ(KeyedCurve().Evaluate(0.3f), 0);
  EXPECT_FLOAT_EQ(KeyedCurve({{2, 5}}).Evaluate(-1), 5);
  KeyedCurve c = DoubleHump();
  c.MoveKey(1, {0.25f, 4});
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 4);
  c.MoveKey(7, {0, 9});  // out of range: ignored
  EXPECT_EQ(c.Length(), 5);
  EXPECT_EQ(c.AddKey({0.6f, 1}), 3);
}

}  // namespace
}  // namespace ink
