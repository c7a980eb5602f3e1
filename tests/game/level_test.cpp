// Level assets: reading from data, and the best stars kept in the save store.

#include "game/level.h"

#include <gtest/gtest.h>

#include "engine/store/save_store.h"
#include "game/support/game_fixture.h"

namespace ink {
namespace {

// Builds a level from inline JSON, then checks that StarsGet and the save store exchange values
// through explicit Load and Save calls.
class LevelTest : public test::GameTest {
 protected:
  Level* MakeLevel(int number) {
    // The number goes into both the name and the field: 3 gives the asset "Level 3", with a space,
    // while its save key is "Level3".
    Assets(R"({"assets": [{"name": "Level )" + std::to_string(number) +
           R"(", "type": "Level", "fields": {"number": )" + std::to_string(number) + "}}]}");
    return Asset<Level>("Level " + std::to_string(number));
  }
};

TEST_F(LevelTest, ANewAssetHasTheDefaultInkStepAndNoStars) {
  Level* l = MakeLevel(3);
  EXPECT_EQ(l->number, 3);
  EXPECT_FLOAT_EQ(l->DecrementStarsFactor, 0.005f);
  EXPECT_EQ(l->StarsGet, -1);
  EXPECT_EQ(l->SaveKey(), "Level3");
}

TEST_F(LevelTest, LoadOfANeverStoredLevelKeepsMinusOneAndAStoredValueIsRead) {
  Level* l = MakeLevel(4);
  l->Load();
  EXPECT_EQ(l->StarsGet, -1);
  SaveStore::Default().SaveInt("Level4", 2);
  EXPECT_EQ(l->StarsGet, -1);  // nothing is read until Load runs
  l->Load();
  EXPECT_EQ(l->StarsGet, 2);
}

TEST_F(LevelTest, SaveStoresUnderLevelAndNumber) {
  Level* l = MakeLevel(12);
  l->StarsGet = 3;
  l->Save();
  // The fallback 0 differs from the saved 3, so a missing key fails here.
  EXPECT_EQ(SaveStore::Default().LoadInt("Level12", 0), 3);
}

TEST_F(LevelTest, AStoredValueOfTheWrongTypeIsReportedAndTheLevelKeepsItsStars) {
  Level* l = MakeLevel(5);
  // Starting from 1 instead of the default -1 tells keeping the old value apart from resetting it.
  l->StarsGet = 1;
  SaveStore::Default().SaveString("Level5", "three");
  l->Load();
  EXPECT_EQ(l->StarsGet, 1);
  EXPECT_TRUE(log.Contains("Level5"));
}

}  // namespace
}  // namespace ink
