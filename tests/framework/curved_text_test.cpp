// Curved text: the heights and turns of single characters along the default double hump, and
// the warping routine's re-warp rules on a laid-out text.

#include "framework/curved_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/data/data_loader.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

constexpr float kMinX = 100, kWidth = 1000, kBase = 50;

// A character 20 wide and 40 tall whose middle sits at `place` (0..1) across the text.
TextCharacter CharAt(float place) {
  float mid = kMinX + kWidth * place;
  TextCharacter c;
  c.visible = true;
  c.baseline = kBase;
  c.corners[0] = {mid - 10, kBase - 8};
  c.corners[1] = {mid - 10, kBase + 32};
  c.corners[2] = {mid + 10, kBase + 32};
  c.corners[3] = {mid + 10, kBase - 8};
  return c;
}

// Counter-clockwise turn of the bottom edge, in degrees within [0, 360).
float TurnOf(const TextCharacter& c) {
  Vec2 d = c.corners[3] - c.corners[0];
  float deg = std::atan2(d.y, d.x) * kRadToDeg;
  return deg < 0 ? deg + 360 : deg;
}

// How far the middle of the baseline went up: the turn is about that point, so undoing the
// turn of corner 0 about it leaves the lift.
float LiftOf(const TextCharacter& bent, const TextCharacter& flat) {
  Vec2 pivot{(flat.corners[0].x + flat.corners[2].x) / 2, flat.baseline};
  Vec2 turned = Rotate(flat.corners[0] - pivot, TurnOf(bent)) + pivot;
  return bent.corners[0].y - turned.y;
}

struct BendCase {
  const char* name;
  float place;
  float lift;
  float turnMin, turnMax;  // degrees, counter-clockwise from [0, 360)
};

void PrintTo(const BendCase& c, std::ostream* os) {
  *os << c.name << " at " << c.place;
}

class CurvedTextBend : public ::testing::TestWithParam<BendCase> {};

TEST_P(CurvedTextBend, DefaultCurveAtScaleTen) {
  CurvedText curved;  // the default curve; 10 is the editor's 1 after the routine's factor
  TextCharacter flat = CharAt(GetParam().place), bent = flat;
  CurvedText::BendCharacter(bent, kMinX, kWidth, curved.VertexCurve, 10);
  EXPECT_NEAR(LiftOf(bent, flat), GetParam().lift, 1e-2);
  float turn = TurnOf(bent);
  if (turn > 359.9f) turn -= 360;  // a full turn is none
  EXPECT_GE(turn, GetParam().turnMin);
  EXPECT_LE(turn, GetParam().turnMax);
  // A rigid turn: the character keeps its shape.
  EXPECT_NEAR(Distance(bent.corners[0], bent.corners[2]),
              Distance(flat.corners[0], flat.corners[2]), 1e-3);
}

// The slope at a quarter of the first hump: curve' = 2 * 1.5 / 0.25 = 12 per text width, so
// 12 * 10 / 1000 = 0.12 and the turn is atan(0.12) = 6.84 degrees.
INSTANTIATE_TEST_SUITE_P(
    Places, CurvedTextBend,
    ::testing::Values(BendCase{"Start", 0, 0, -0.05f, 0.05f},
                      BendCase{"Middle", 0.5f, 0, -0.05f, 0.05f},
                      BendCase{"End", 1, 0, -0.05f, 0.05f},
                      // Flat at the key: upright.
                      BendCase{"FirstHumpTop", 0.25f, 20, -0.1f, 0.05f},
                      BendCase{"SecondHumpTop", 0.75f, 20, -0.1f, 0.05f},
                      BendCase{"Rising", 0.125f, 10, 6.8f, 6.9f},        // counter-clockwise
                      BendCase{"Falling", 0.375f, 10, 353.1f, 353.2f}),  // clockwise
    ::test::ByName());

TEST(CurvedTextBend, ScaleZeroLeavesEveryCharacterAsItWas) {
  CurvedText curved;
  for (float place : {0.1f, 0.3f, 0.6f}) {
    TextCharacter flat = CharAt(place), bent = flat;
    CurvedText::BendCharacter(bent, kMinX, kWidth, curved.VertexCurve, 0);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(bent.corners[i].x, flat.corners[i].x, 1e-3);
      EXPECT_NEAR(bent.corners[i].y, flat.corners[i].y, 1e-3);
    }
  }
}

class CurvedTextTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SceneObject* canvasObject = world->CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    label = world->CreateObject("Label", canvasObject);
    auto* rt = label->AddComponent<RectTransform>();
    rt->sizeDelta = {1000, 100};
    text = label->AddComponent<CanvasText>();
    text->SetText("WAVES OF INK ON PAPER");
  }
  CurvedText* Curve() { return label->AddComponent<CurvedText>(); }
  /// Spoils one corner: a re-warp generates the text anew and mends it.
  void Spoil() { text->Characters().front().corners[0] = {-999, -999}; }
  bool Spoiled() { return text->Characters().front().corners[0] == Vec2{-999, -999}; }
  /// Whether some visible character is away from where the plain layout puts it.
  bool Bent() {
    std::vector<TextCharacter> bent = text->Characters();
    text->ForceMeshUpdate();
    std::vector<TextCharacter> flat = text->Characters();
    text->Characters() = bent;
    if (bent.size() != flat.size()) return false;
    for (size_t i = 0; i < bent.size(); ++i)
      if (bent[i].visible && Distance(bent[i].corners[0], flat[i].corners[0]) > 1) return true;
    return false;
  }

  SceneObject* label = nullptr;
  CanvasText* text = nullptr;
};

TEST_F(CurvedTextTest, WarpsAtStartAndTimesTheScaleByTen) {
  CurvedText* c = Curve();
  EXPECT_EQ(c->m_TextComponent.Get(), text);
  Frames(4);
  EXPECT_FLOAT_EQ(c->CurveScale, 10);
  EXPECT_FALSE(text->havePropertiesChanged);
  EXPECT_TRUE(Bent());
}

TEST_F(CurvedTextTest, ReWarpsOnTextScaleOrSecondKeyButNotOnOtherKeys) {
  CurvedText* c = Curve();
  Frames(4);
  Spoil();
  c->VertexCurve.MoveKey(2, {0.5f, 1.5f});  // the third key alone is not looked at
  Frames(4);
  EXPECT_TRUE(Spoiled());

  c->VertexCurve.MoveKey(1, {0.25f, 3});
  Frames(1);
  EXPECT_FALSE(Spoiled());

  Frames(4);
  Spoil();
  text->SetText("ANOTHER LINE OF TEXT");
  Frames(1);
  EXPECT_FALSE(Spoiled());
  EXPECT_EQ(text->Characters().front().utf8, "A");

  Frames(4);
  c->CurveScale = 0;  // taken as set: no second factor of ten
  Frames(2);
  EXPECT_FLOAT_EQ(c->CurveScale, 0);
  EXPECT_FALSE(Bent());
}

TEST_F(CurvedTextTest, AnEmptyTextIsNeverWarpedButWatchedEveryFrame) {
  text->SetText("");
  CurvedText* c = Curve();
  Frames(10);
  EXPECT_TRUE(text->Characters().empty());
  EXPECT_FLOAT_EQ(c->CurveScale, 10);
  text->SetText("HELLO THERE");
  Frames(2);
  EXPECT_TRUE(Bent());
}

TEST_F(CurvedTextTest, ReadsItsCurveFromData) {
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Curved", "components": [
    {"type": "CanvasText", "text": "A"},
    {"type": "CurvedText", "CurveScale": 2, "VertexCurve": {"keys": [
      {"time": 0, "value": 1}, {"time": 1, "value": 3, "inTangent": 0.5}]}}]}]})",
                             "curve.json");
  auto* c = world->FindByPath("/Curved")->GetComponent<CurvedText>();
  Frames(1);
  ASSERT_EQ(c->VertexCurve.Length(), 2);
  EXPECT_FLOAT_EQ(c->VertexCurve.Keys()[1].inTangent, 0.5f);
  EXPECT_FLOAT_EQ(c->CurveScale, 20);  // started: times ten
  EXPECT_THROW(DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Bad", "components": [
    {"type": "CurvedText", "VertexCurve": {"keys": [{"time": 0, "valu": 1}]}}]}]})",
                                          "bad_curve.json"),
               DataError);
}

}  // namespace
}  // namespace ink
