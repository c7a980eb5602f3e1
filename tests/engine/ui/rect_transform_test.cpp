/*
 * Pins down how anchors, pivot, position and size place a rectangle in its parent. The table cases
 * pass GetRect an explicit parent and compare the result with numbers worked out by hand. The
 * later tests set corner offsets and read them back, then build nested objects from data and ask
 * for the rectangle on the screen.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/data/data_loader.h"
#include "engine/render/screen.h"
#include "support/world_fixture.h"

namespace ink::test {
namespace {

// On each axis the size is the parent's length between the two anchors plus sizeDelta. The pivot
// point lies at the pivot's fraction of the way between the anchors, moved by anchoredPosition,
// and the rect starts pivot times size before it.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
  Rect want;  // inside a parent at (100, 50) of 400 x 200
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RectCase.
void PrintTo(const RectCase& c, std::ostream* os) {
  *os << c.name;
}

// WorldTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RectCases : public WorldTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCases, PlaceTheRectInsideItsParent) {
  const RectCase& c = GetParam();
  auto* rt = world->CreateObject("R")->AddComponent<RectTransform>();
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->anchoredPosition = c.anchoredPosition;
  rt->sizeDelta = c.sizeDelta;
  rt->pivot = c.pivot;
  Rect r = rt->GetRect({100, 50, 400, 200});
  EXPECT_FLOAT_EQ(r.x, c.want.x);
  EXPECT_FLOAT_EQ(r.y, c.want.y);
  EXPECT_FLOAT_EQ(r.width, c.want.width);
  EXPECT_FLOAT_EQ(r.height, c.want.height);
}

// In TopBarPivotAtTop both y anchors are 1, which is 50 + 200 = 250. The position moves the pivot
// to 245, and a pivot of 1 with height 30 starts the rect at 215. In StretchedWithMargins the
// width is 400 - 20 = 380 around the centre 300, so x is 110. Names become part of the test names
// and must be unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    UI, RectCases,
    ::testing::Values(
        RectCase{"CentredFixedSize",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {40, 20},
                 {0.5f, 0.5f},
                 {280, 140, 40, 20}},
        RectCase{"Stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50, 400, 200}},
        RectCase{"StretchedWithMargins",
                 {0, 0},
                 {1, 1},
                 {0, 0},
                 {-20, -10},
                 {0.5f, 0.5f},
                 {110, 55, 380, 190}},
        RectCase{
            "TopBarPivotAtTop", {0, 1}, {1, 1}, {0, -5}, {0, 30}, {0.5f, 1}, {100, 215, 400, 30}},
        RectCase{"BottomLeftCorner", {0, 0}, {0, 0}, {10, 10}, {50, 40}, {0, 0}, {110, 60, 50, 40}},
        RectCase{"PivotOffCentre",
                 {0.5f, 0.5f},
                 {0.5f, 0.5f},
                 {0, 0},
                 {100, 100},
                 {1, 0},
                 {200, 150, 100, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public WorldTest {};

TEST_F(RectTransformTest, SettingOneOffsetKeepsTheOtherCorner) {
  auto* rt = world->CreateObject("R")->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.25f, 0.75f};
  rt->sizeDelta = {-30, -10};
  rt->anchoredPosition = {4, -2};
  Rect parent{0, 0, 300, 100};
  Rect before = rt->GetRect(parent);
  // Before this call x runs from 11.5 to 281.5: the width is 300 - 30 = 270 and the pivot is at 75
  // + 4 = 79, less 67.5. Moving the lower corner to 12 must change both size and position to leave
  // 281.5 alone, and the uneven pivot would expose an error in either.
  rt->SetOffsetMin({12, 8});
  Rect after = rt->GetRect(parent);
  EXPECT_FLOAT_EQ(after.x, 12);
  EXPECT_FLOAT_EQ(after.y, 8);
  EXPECT_FLOAT_EQ(after.Max().x, before.Max().x);
  EXPECT_FLOAT_EQ(after.Max().y, before.Max().y);
  rt->SetOffsetMax({-6, -4});
  after = rt->GetRect(parent);
  EXPECT_FLOAT_EQ(after.Max().x, 294);
  EXPECT_FLOAT_EQ(after.Max().y, 96);
  EXPECT_FLOAT_EQ(after.x, 12);
  // Offsets are measured from the anchor corners, so the upper one is 294 - 300 = -6 and 96 - 100
  // = -4.
  EXPECT_EQ(rt->OffsetMin(), (Vec2{12, 8}));
  EXPECT_EQ(rt->OffsetMax(), (Vec2{-6, -4}));
}

TEST_F(RectTransformTest, ScreenRectsNestInsideTheNearestRectAncestorAndDataMayUseOffsets) {
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Canvas",
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                      "sizeDelta": [0, 0]}],
      "children": [{"name": "Group", "children": [{"name": "Button",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5],
                        "offsetMin": [10, 20], "offsetMax": [-10, -20]}]}]}]}]})",
                             "ui.json");
  auto* button = world->FindByPath("/Canvas/Group/Button")->GetComponent<RectTransform>();
  Rect r = button->ScreenRect();  // Group has no rect: Button sits in Canvas, the whole screen
  EXPECT_FLOAT_EQ(r.x, 10);
  EXPECT_FLOAT_EQ(r.y, 20);
  // The right edge is 10 short of half the screen and the left edge is 10 in, so 20 is lost in
  // width; the offsets of 20 take 40 from the height.
  EXPECT_FLOAT_EQ(r.width, Screen::width / 2.0f - 20);
  EXPECT_FLOAT_EQ(r.height, Screen::height / 2.0f - 40);
  EXPECT_TRUE(r.Contains(r.Center()));
}

}  // namespace
}  // namespace ink::test
