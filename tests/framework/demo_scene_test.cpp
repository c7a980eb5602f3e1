// The demo scene of curved labels and sliced images loads from the shipped data, and its images
// slice as the two border rules say at the sizes the scene gives them.

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/data/data_loader.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "framework/curved_text.h"
#include "framework/ui_image.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class DemoSceneTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    previousFolder = Sprite::folder;
    Sprite::folder = std::string(INKGUARD_DATA_DIR) + "/sprites";
    std::string assets = std::string(INKGUARD_DATA_DIR) + "/assets/demo.json";
    DataLoader::LoadAssetsText(DataLoader::ReadFile(assets), assets, db);
    DataLoader::BuildSceneFile(*world, std::string(INKGUARD_DATA_DIR) + "/scenes/Demo.json");
    Frames(40);
  }
  void TearDown() override {
    Sprite::folder = previousFolder;
    WorldTest::TearDown();
  }
  UIImage* Image(const std::string& path) {
    SceneObject* o = world->FindByPath(path);
    return o ? o->GetComponent<UIImage>() : nullptr;
  }
  SliceBorders Borders(UIImage* image) {
    Rect r;
    float scale = 1;
    EXPECT_TRUE(image->LaidOut(r, scale));
    return image->AdjustedBorders(image->SpriteBordersInUnits(), {r.width, r.height});
  }
  std::string previousFolder;
};

TEST_F(DemoSceneTest, SlicesTheFrameByBothRules) {
  UIImage* standard = Image("/DemoCanvas/Standard/Standard0");
  UIImage* preserved = Image("/DemoCanvas/Preserved/Preserved0");
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(preserved, nullptr);
  EXPECT_TRUE(preserved->DrawsSliced());
  // A 64-pixel frame with 16-pixel borders at 220 x 140: kept at 16, or scaled by 140 / 64.
  EXPECT_FLOAT_EQ(Borders(standard).left, 16);
  EXPECT_NEAR(Borders(preserved).left, 16 * 140.0f / 64, 1e-3);
  // The smallest preserved one shrinks its corners with it: 40 / 64.
  EXPECT_NEAR(Borders(Image("/DemoCanvas/Preserved/Preserved3")).top, 10, 1e-3);
}

TEST_F(DemoSceneTest, BendsItsLabels) {
  auto* title = world->FindByPath("/DemoCanvas/Title")->GetComponent<CurvedText>();
  ASSERT_NE(title, nullptr);
  EXPECT_FLOAT_EQ(title->CurveScale, 50);
  EXPECT_FALSE(title->m_TextComponent->havePropertiesChanged);
}

}  // namespace
}  // namespace ink
