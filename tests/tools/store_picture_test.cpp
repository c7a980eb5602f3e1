// The skins' store pictures: drawn from each skin's own parts, and readable on a white card.

#include "store_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/data/data_loader.h"
#include "engine/render/sprite.h"
#include "game/player_skin.h"

namespace ink {
namespace {

// The skins' names as the shipped data lists them.
std::vector<std::string> ShippedSkins() {
  std::vector<std::string> names;
  std::string skins = std::string(INKGUARD_DATA_DIR) + "/assets/skins.json";
  std::ifstream in(skins);
  nlohmann::json data = nlohmann::json::parse(in);
  for (const auto& asset : data["assets"])
    if (asset["type"] == "PlayerSkin") names.push_back(asset["name"]);
  return names;
}

class StorePictureTest : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    Sprite::folder = std::string(INKGUARD_DATA_DIR) + "/sprites";
    std::string skins = std::string(INKGUARD_DATA_DIR) + "/assets/skins.json";
    db_ = new AssetDatabase;
    DataLoader::LoadAssetsText(DataLoader::ReadFile(skins), skins, *db_);
  }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  // Each test starts from the engine's defaults: the shipped sprites are set for it alone.
  void SetUp() override { Sprite::folder = std::string(INKGUARD_DATA_DIR) + "/sprites"; }
  const PlayerSkin& Skin() const { return *db_->Get<PlayerSkin>(GetParam()); }
  Image Drawn() const {
    return DrawStorePicture(Skin(), *db_->Get<Sprite>("EyeOpen"), kStorePictureSize);
  }
  static inline AssetDatabase* db_ = nullptr;
};

// Over the white card: 0 (black) .. 1 (white).
float LightnessOverWhite(const std::uint8_t* p) {
  float a = p[3] / 255.0f, l = (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
  return l * a + (1 - a);
}

bool Near(const std::uint8_t* p, Color c) {
  return p[3] > 250 && std::abs(p[0] - c.r * 255) < 8 && std::abs(p[1] - c.g * 255) < 8 &&
         std::abs(p[2] - c.b * 255) < 8;
}

// The shipped pictures are what the drawing makes of the skins' parts today: a skin whose parts
// change without its picture being drawn again fails here.
TEST_P(StorePictureTest, TheShippedPictureIsTheSkinsPartsDrawn) {
  ASSERT_NE(Skin().StoreImage, nullptr);
  const Image* shipped = Skin().StoreImage->Pixels();
  ASSERT_NE(shipped, nullptr) << "the store image is a picture file";
  Image drawn = Drawn();
  ASSERT_EQ(shipped->width, drawn.width);
  ASSERT_EQ(shipped->height, drawn.height);
  int worst = 0;
  for (size_t i = 0; i < drawn.rgba.size(); ++i)
    worst = std::max(worst, std::abs(int(drawn.rgba[i]) - int(shipped->rgba[i])));
  EXPECT_LE(worst, 2) << "run build/store_pictures and commit data/sprites/skins/";
}

TEST_P(StorePictureTest, ShowsTheSkinsColoursInsideAnOutlineThatStandsOutFromWhite) {
  Image picture = Drawn();
  int body = 0, bumps = 0, edges = 0, faintEdges = 0;
  auto alpha = [&](int x, int y) {
    return x < 0 || y < 0 || x >= picture.width || y >= picture.height ? 0 : picture.Pixel(x, y)[3];
  };
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.Pixel(x, y);
      body += Near(p, Skin().Body.front()->color);
      bumps += Skin().Bumps && Near(p, Skin().Bumps->color);
      bool edge = p[3] >= 200 && (alpha(x - 1, y) < 128 || alpha(x + 1, y) < 128 ||
                                  alpha(x, y - 1) < 128 || alpha(x, y + 1) < 128);
      edges += edge;
      faintEdges += edge && LightnessOverWhite(p) > 0.6f;
    }
  int all = picture.width * picture.height;
  EXPECT_GT(body, all / 8) << "the face fills the picture in the body's colour";
  if (Skin().Bumps) {
    EXPECT_GT(bumps, all / 100) << "the ears or bumps show";
  }
  EXPECT_GT(edges, picture.width) << "the picture has a shape";
  // A few smoothed whisker tips and ear rims may be pale; a head without its outline gives
  // hundreds.
  EXPECT_LE(faintEdges, edges / 50) << "the edge is dark against the white card";
}

INSTANTIATE_TEST_SUITE_P(Shipped, StorePictureTest, ::testing::ValuesIn(ShippedSkins()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace ink
