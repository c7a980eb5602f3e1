// Bad content is reported where it is: a bee without a body, a stroke file that is not a list
// of samples. Neither crashes.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/pointer_script.h"
#include "gameplay_fixture.h"

namespace ink {
namespace {

class GameplayDataTest : public test::GameplayTest {
 protected:
  /// The message of the DataError that cloning the template raises, or "" when none.
  std::string CloneError(const std::string& json) {
    Template* t = DataLoader::AddTemplateText(json, "bad_bee", "levels/bad_bee.json", db);
    try {
      Instantiate(*t, nullptr);
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(GameplayDataTest, ABeeWithoutItsBodyFieldNamesTheFileAndTheField) {
  std::string error = CloneError(R"({"name": "Bee", "components": [
      {"type": "CircleCollider2D", "radius": 0.2}, {"type": "BeeMove"}]})");
  EXPECT_NE(error.find("levels/bad_bee.json"), std::string::npos) << error;
  EXPECT_NE(error.find("components[1]"), std::string::npos) << error;
  EXPECT_NE(error.find("rigidbody2d"), std::string::npos) << error;
}

TEST_F(GameplayDataTest, ABeeWhoseObjectHasNoBodyNamesTheFileAndTheObject) {
  std::string error = CloneError(R"({"name": "Bee", "components": [
      {"type": "CircleCollider2D", "radius": 0.2},
      {"type": "BeeMove", "rigidbody2d": {"object": "."}}]})");
  EXPECT_NE(error.find("levels/bad_bee.json"), std::string::npos) << error;
  EXPECT_NE(error.find("Rigidbody2D"), std::string::npos) << error;
  EXPECT_EQ(world->Roots().size(), 0u);  // nothing half-built is left behind
}

struct StrokeCase {
  const char* name;
  const char* text;
  const char* place;  // part of the message that says where
};

void PrintTo(const StrokeCase& c, std::ostream* os) {
  *os << c.name;
}

class StrokeFileTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeFileTest, AStrokeThatIsNotAListOfSamplesNamesTheFileAndThePlace) {
  const StrokeCase& c = GetParam();
  try {
    PointerScript::Parse(c.text, "solutions/level_99.json");
    FAIL() << "accepted";
  } catch (const DataError& e) {
    std::string m = e.what();
    EXPECT_NE(m.find("solutions/level_99.json"), std::string::npos) << m;
    EXPECT_NE(m.find(c.place), std::string::npos) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrokeFileTest,
    ::testing::Values(StrokeCase{"Number", "42", "solutions/level_99.json"},
                      StrokeCase{"SampleNotARecord", R"([{"t": 0, "x": 1, "y": 1}, 7])", "[1]"},
                      StrokeCase{"TimeNotANumber", R"([{"t": "soon", "x": 1, "y": 1}])", "t"},
                      StrokeCase{"NotJson", "[{", "solutions/level_99.json"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink
