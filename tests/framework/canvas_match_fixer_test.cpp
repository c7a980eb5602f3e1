// The canvas match fixer: the match follows the screen's aspect across the two limits, at start
// and whenever the canvas's rect changes size.

#include "framework/canvas_match_fixer.h"

#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/render/screen.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class CanvasMatchFixerTest : public test::WorldTest {
 protected:
  void TearDown() override {
    WorldTest::TearDown();
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
  }
  /// A canvas with a scaler whose match starts at 0.3, and a fixer with the two limits.
  CanvasMatchFixer* Make(float limit0, float limit1, int w, int h) {
    Screen::width = w;
    Screen::height = h;
    SceneObject* o = world->CreateObject("Canvas");
    scaler = o->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.3f;
    o->AddComponent<Canvas>();
    auto* fixer = o->AddComponent<CanvasMatchFixer>();
    fixer->_match0LimitAspectRatio = limit0;
    fixer->_match1LimitAspectRatio = limit1;
    return fixer;
  }
  CanvasScaler* scaler = nullptr;
};

struct AspectCase {
  const char* name;
  float limit0, limit1;
  int width, height;
  float match;
};

void PrintTo(const AspectCase& c, std::ostream* os) {
  *os << c.name << " " << c.width << "x" << c.height << " limits " << c.limit0 << ", " << c.limit1;
}

class CanvasMatchFixerAspect : public CanvasMatchFixerTest,
                               public ::testing::WithParamInterface<AspectCase> {};

TEST_P(CanvasMatchFixerAspect, SetsTheMatchAtStart) {
  const AspectCase& c = GetParam();
  Make(c.limit0, c.limit1, c.width, c.height);
  Frames(1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CanvasMatchFixerAspect,
    ::testing::Values(
        AspectCase{"BetweenTheLimits", 0.5f, 0.7f, 900, 1600, 0.3f},  // 0.5625: left as it was
        AspectCase{"BelowTheLowLimit", 0.5f, 0.7f, 900, 2100, 0},     // 0.4286: fit the width
        AspectCase{"AboveTheHighLimit", 0.5f, 0.7f, 1600, 1200, 1},   // 1.333: fit the height
        AspectCase{"CrossedLimitsBelow", 1.0f, 0.5f, 900, 1600, 0},   // below 1 is 0
        AspectCase{"CrossedLimitsAbove", 1.0f, 0.5f, 1600, 1200, 1},  // and the rest is 1
        AspectCase{"UnsetLowLimit", 0, 0.7f, 1600, 1200, 0.3f},       // an unset limit: nothing
        AspectCase{"UnsetHighLimit", 0.5f, 0, 900, 2100, 0.3f},
        AspectCase{"NoHeight", 0.5f, 0.7f, 900, 0, 1}),  // infinitely wide
    ::test::ByName());

TEST_F(CanvasMatchFixerTest, FollowsAResizedScreenAndUsesTheScalerItIsGiven) {
  CanvasMatchFixer* own = Make(0.5f, 0.7f, 900, 1600);
  Frames(1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.3f);
  Screen::width = 1600;
  Screen::height = 1200;
  Frames(1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
  Screen::width = 900;
  Screen::height = 2100;
  Frames(1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0);

  // A fixer elsewhere adjusts the scaler it names, measured on that scaler's canvas.
  world->Destroy(own);
  Frames(1);
  SceneObject* other = world->CreateObject("Fixer");
  auto* remote = other->AddComponent<CanvasMatchFixer>();
  remote->_scaler = scaler;
  remote->_match0LimitAspectRatio = 0.2f;
  remote->_match1LimitAspectRatio = 0.4f;
  Frames(1);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
}

}  // namespace
}  // namespace ink
