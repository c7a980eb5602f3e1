// The sliced image with preserved aspect: border arithmetic of both rules on a 100 x 100 sprite
// with a pixels-per-unit factor of 1, the sliced geometry it draws, and the rebuild mark.

#include "framework/ui_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/canvas/canvas.h"
#include "engine/data/data_loader.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class UIImageTest : public test::WorldTest {
 protected:
  UIImage* Make(SpriteBorder border, bool preserve) {
    // The counter gives each sprite its own name, since one test may put several in the same
    // database. The sprite has 100 pixels a side at 100 pixels per unit.
    Sprite* s = static_cast<Sprite*>(
        db.Add(Sprite::FromImage("Panel" + std::to_string(n++), Image(100, 100), 100)));
    s->border = border;
    SceneObject* o = world->CreateObject("Image");
    auto* image = o->AddComponent<UIImage>();
    image->sprite = s;
    image->imageType = ImageType::Sliced;
    image->SetPreserveAspectSliced(preserve);
    return image;
  }
  int n = 0;
};

// Borders are listed as left, bottom, right, top, both in the sprite and in the expected result.
struct BorderCase {
  const char* name;
  SpriteBorder border;
  bool preserve;
  Vec2 size;
  SliceBorders expected;
};

void PrintTo(const BorderCase& c, std::ostream* os) {
  *os << c.name << " " << c.size.x << "x" << c.size.y;
}

class UIImageBorders : public UIImageTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(UIImageBorders, Adjusted) {
  const BorderCase& c = GetParam();
  UIImage* image = Make(c.border, c.preserve);
  SliceBorders got = image->AdjustedBorders(image->SpriteBordersInUnits(), c.size);
  EXPECT_NEAR(got.left, c.expected.left, 1e-4);
  EXPECT_NEAR(got.bottom, c.expected.bottom, 1e-4);
  EXPECT_NEAR(got.right, c.expected.right, 1e-4);
  EXPECT_NEAR(got.top, c.expected.top, 1e-4);
}

constexpr SpriteBorder kAll10{10, 10, 10, 10};
// With no top or bottom border the vertical sum is 0, and dividing the height by it would be
// meaningless.
constexpr SpriteBorder kSides10{10, 0, 10, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, UIImageBorders,
    ::testing::Values(
        BorderCase{"PreservedSquare", kAll10, true, {300, 300}, {30, 30, 30, 30}},  // rX = rY = 15
        // The standard rule keeps 10.
        BorderCase{"StandardSquare", kAll10, false, {300, 300}, {10, 10, 10, 10}},
        BorderCase{"PreservedTall", kAll10, true, {50, 400}, {5, 5, 5, 5}},      // rX 2.5 < rY 20
        BorderCase{"StandardTall", kAll10, false, {50, 400}, {10, 10, 10, 10}},  // 20 fits in 50
        BorderCase{"PreservedWide", kAll10, true, {400, 50}, {5, 5, 5, 5}},
        // dY falls back to 100.
        BorderCase{"PreservedSidesOnly", kSides10, true, {200, 100}, {10, 0, 10, 0}},
        BorderCase{"PreservedSidesOnlyFlat", kSides10, true, {200, 50}, {5, 0, 5, 0}},
        // Shrunk to fit.
        BorderCase{"StandardNarrowerThanBorders", kAll10, false, {15, 300}, {7.5f, 10, 7.5f, 10}}),
    ::test::ByName());

TEST_F(UIImageTest, ThePixelsPerUnitFactorScalesBordersAndSpriteAlike) {
  UIImage* image = Make(kAll10, true);
  image->sprite->pixelsPerUnit = 200;  // factor 2: the sprite is 50 x 50 units, borders 5
  SliceBorders b = image->SpriteBordersInUnits();
  EXPECT_FLOAT_EQ(b.left, 5);
  // The sprite's size must be taken in units as well. Dividing by its 100 pixels would scale by
  // 1.5 and give 7.5 instead of 15.
  EXPECT_FLOAT_EQ(image->AdjustedBorders(b, {150, 150}).top, 15);  // 150 / 50 = 3 times
  // A sprite of no size leaves the borders as they are instead of dividing by zero.
  EXPECT_FLOAT_EQ(UIImage::GetAdjustedSlicedBorders({4, 4, 4, 4}, {10, 10}, {0, 0}).left, 4);
}

TEST_F(UIImageTest, DrawsNineCellsOnTheAdjustedGrid) {
  UIImage* image = Make(kAll10, true);
  std::vector<Vertex> v = image->SlicedVertices({20, 40, 300, 300}, {1, 1, 1, 1});
  // Each of the nine cells is two triangles of three vertices, with none shared.
  ASSERT_EQ(v.size(), 9u * 6u);
  // Sets reduce the 54 vertices to the grid lines. The border is 30, so x is cut at 20 + 30 = 50
  // and 320 - 30 = 290. The texture is still cut at 10 / 100 = 0.1 and 0.9, because scaling the
  // borders changes only where they are drawn.
  std::set<float> xs, ys, us;
  for (const Vertex& x : v) {
    xs.insert(x.position.x);
    ys.insert(x.position.y);
    us.insert(x.uv.x);
  }
  EXPECT_EQ(xs, (std::set<float>{20, 50, 290, 320}));
  EXPECT_EQ(ys, (std::set<float>{40, 70, 310, 340}));
  EXPECT_EQ(us, (std::set<float>{0, 0.1f, 0.9f, 1}));
}

// Both objects ask for no centre, but only the standard image obeys. The other fields of the
// framework image are still read from the data.
TEST_F(UIImageTest, KeepsItsCentreWhateverTheDataSays) {
  DataLoader::BuildSceneText(*world, R"({"objects": [
    {"name": "Framework", "components": [{"type": "UIImage", "fillCenter": false,
                                          "imageType": "Sliced", "m_PreserveAspectSliced": true}]},
    {"name": "Standard", "components": [{"type": "CanvasImage", "fillCenter": false}]}]})",
                             "images.json");
  auto* framework = world->FindByPath("/Framework")->GetComponent<UIImage>();
  EXPECT_TRUE(framework->fillCenter);
  EXPECT_TRUE(framework->PreserveAspectSliced());
  EXPECT_EQ(framework->imageType, ImageType::Sliced);
  auto* standard = world->FindByPath("/Standard")->GetComponent<CanvasImage>();
  EXPECT_FALSE(standard->fillCenter);
  // Make is used only for its sprite; the image it creates along with it plays no part.
  standard->sprite = Make(kAll10, false)->sprite;
  standard->imageType = ImageType::Sliced;
  EXPECT_EQ(standard->SlicedVertices({0, 0, 300, 300}, {}).size(), 8u * 6u);  // no centre
}

TEST_F(UIImageTest, SettingTheOptionToItsValueDoesNotRebuild) {
  HeadlessRenderer renderer(720, 1280);
  RenderSystem render(renderer);
  // The render system has to be in the world for a frame to draw the image and clear its mark.
  world->AddSystem(&render);
  SceneObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  UIImage* image = Make(kAll10, false);
  image->Object().SetParent(canvas);
  image->Object().AddComponent<RectTransform>();
  Frames(1);
  EXPECT_FALSE(image->VerticesDirty());  // drawn
  // Writing the value it already has must not cost a rebuild; the real change below marks the
  // vertices until the next frame draws them.
  image->SetPreserveAspectSliced(false);
  EXPECT_FALSE(image->VerticesDirty());
  image->SetPreserveAspectSliced(true);
  EXPECT_TRUE(image->VerticesDirty());
  Frames(1);
  EXPECT_FALSE(image->VerticesDirty());
  // The render system is a local variable and the world outlives this body, so it must be taken
  // out before it is destroyed.
  world->RemoveSystem(&render);
}

}  // namespace
}  // namespace ink
