// The shipped level content holds together: every level has its tip and its solution stroke, one
// to three characters and one to twelve bees, and every bee waits in an inactive group that a
// hive releases (a bee active in the data would fly while the player is still drawing).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/pointer_script.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kData = INKGUARD_DATA_DIR;

Json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return Json::parse(s.str());
}

std::vector<std::string> LevelNames() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(kData / "templates/levels"))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

/// What a level holds: characters, bees (and those not held back by a hive), hives.
struct Census {
  int characters = 0;
  int bees = 0;
  int beesOutsideHive = 0;
  int hives = 0;
};

void Count(const Json& o, bool inHeldGroup, Census& c) {
  if (o.value("template", "") == "character") ++c.characters;
  if (o.value("template", "") == "bee") {
    ++c.bees;
    if (!inHeldGroup) ++c.beesOutsideHive;
  }
  bool isHive = false;
  for (const Json& comp : o.value("components", Json::array()))
    if (comp.value("type", "") == "BeeHive") isHive = true;
  if (isHive) ++c.hives;
  for (const Json& child : o.value("children", Json::array())) {
    bool held = inHeldGroup ||
                (isHive && child.value("name", "") == "Bees" && !child.value("active", true));
    Count(child, held, c);
  }
}

class ShippedLevelTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevelTest, HasItsTipItsSolutionAndHeldBackBees) {
  const std::string name = GetParam();
  EXPECT_TRUE(fs::exists(kData / "templates/levels/tips" / (name + "_tip.json")));
  fs::path solution = kData / "solutions" / (name + ".json");
  ASSERT_TRUE(fs::exists(solution));
  EXPECT_GE(PointerScript::Load(solution.string()).Samples().size(), 3u);
  EXPECT_TRUE(fs::exists(kData / "sprites/icons" / (name + ".png")));

  Census c;
  Count(ReadJson(kData / "templates/levels" / (name + ".json")), false, c);
  EXPECT_GE(c.characters, 1);
  EXPECT_LE(c.characters, 3);
  EXPECT_GE(c.bees, 1);
  EXPECT_LE(c.bees, 12);
  EXPECT_GE(c.hives, 1);
  EXPECT_EQ(c.beesOutsideHive, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelTest, ::testing::ValuesIn(LevelNames()),
                         [](const auto& info) { return info.param; });

TEST(ShippedLevels, AtLeastTwenty) {
  EXPECT_GE(LevelNames().size(), 20u);
}

}  // namespace
}  // namespace ink
