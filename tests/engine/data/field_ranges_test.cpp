// Numbers out of a field's range are refused before they are converted: converted first, 2^32
// wrapped to 0 (a layer, an enumeration value), 2^64-1 became -1, 1e39 became an infinite float.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/bound_event.h"
#include "engine/data/data_loader.h"
#include "engine/physics/rigidbody_2d.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// Loads scenes that hold a number too large or too small for its field and checks that the build
// stops with a message for that field. The component takes numbers in several forms: plain,
// vector, enumeration, list, map and call argument, while layer, position and body type belong to
// the engine's own types. A table gives the JSON of one object and the end of the message; the
// test wraps the object in a scene and puts the fixed front of the message before that end. A last
// test loads values at or near the limits.
class Ranged : public Component {
  INK_OBJECT(Ranged, Component)
 public:
  int count = 0;
  long long big = 0;
  float speed = 0;
  Vec2 offset;
  int mode = 0;
  std::vector<int> steps;
  std::map<std::string, int> marks;
  BoundEvent onFire;
  void Serialize(Fields& f) override {
    Super::Serialize(f);
    f.Field("count", count);
    f.Field("big", big);
    f.Field("speed", speed);
    f.Field("offset", offset);
    // The stored number is an index into this list, 0 for Off and 1 for On, so reordering the
    // names changes what existing numbers mean.
    f.Enum("mode", mode, {"Off", "On"});
    f.Field("steps", steps);
    f.Field("marks", marks);
    f.Field("onFire", onFire);
  }
};

}  // namespace

INK_TYPE(Ranged, Component) {}

namespace {

struct OutOfRange {
  const char* name;
  // The objects carry no name, as the expected messages find them by index.
  const char* object;  // the one scene object, as JSON
  const char* error;   // the message after "scene.json: $.objects[0]"
};
void PrintTo(const OutOfRange& c, std::ostream* os) {
  *os << c.name;
}

// Several values are picked because their low 32 bits look valid. For example, -4294967289 is 7 -
// 2^32 and would wrap to layer 7, and 4294967297 is 2^32 + 1 and would wrap to mode 1, On. A check
// made after the conversion would let both through.
const OutOfRange kCases[] = {
    {"LayerOf2To32", R"({"layer": 4294967296})", ".layer: expected a layer number from 0 to 31"},
    {"LayerWrappingTo7", R"({"layer": -4294967289})",
     ".layer: expected a layer number from 0 to 31"},
    {"BodyTypeOf2To32", R"({"components": [{"type": "Rigidbody2D", "bodyType": 4294967296}]})",
     ".components[0].bodyType: expected one of Dynamic, Kinematic, Static"},
    {"EnumOf2To32Plus1", R"({"components": [{"type": "Ranged", "mode": 4294967297}]})",
     ".components[0].mode: expected one of Off, On"},
    {"IntOf2To64Minus1", R"({"components": [{"type": "Ranged", "count": 18446744073709551615}]})",
     ".components[0].count: expected a 32-bit integer"},
    {"LongOf2To64Minus1", R"({"components": [{"type": "Ranged", "big": 18446744073709551615}]})",
     ".components[0].big: expected a 64-bit integer"},
    {"FloatOf1e39", R"({"components": [{"type": "Ranged", "speed": 1e39}]})",
     ".components[0].speed: expected a number within the range of a float"},
    {"VectorOf1e39", R"({"components": [{"type": "Ranged", "offset": [0, -1e39]}]})",
     ".components[0].offset: expected a 2D vector"},
    {"PositionOf1e39", R"({"position": [1e39, 0]})", ".position: expected a vector"},
    {"IntListOf2To32Plus1", R"({"components": [{"type": "Ranged", "steps": [1, 4294967297]}]})",
     ".components[0].steps: expected a list of 32-bit integers"},
    {"IntMapOf2To32", R"({"components": [{"type": "Ranged", "marks": {"a": 4294967296}}]})",
     ".components[0].marks: expected an object of 32-bit integers"},
    {"CallArgumentOf2To32",
     R"({"components": [{"type": "Ranged", "onFire": [{"asset": "Coins", "method": "Add",
                                                       "arg": 4294967296}]}]})",
     ".components[0].onFire[0].arg: expected an integer argument of 32 bits"},
};

class OutOfRangeTest : public test::WorldTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(OutOfRangeTest, IsRefusedNamingTheField) {
  // The call argument case names the asset Coins. With it loaded, the argument is the only thing
  // wrong in that call; without it, the error could be about the asset.
  DataLoader::LoadAssetsText(R"({"assets": [{"name": "Coins", "type": "IntVariable"}]})",
                             "assets.json", db);
  std::string scene = std::string(R"({"objects": [)") + GetParam().object + "]}";
  std::string message;
  try {
    DataLoader::BuildSceneText(*world, scene, "scene.json");
  } catch (const DataError& e) {
    message = e.what();
  }
  std::string expected = std::string("scene.json: $.objects[0]") + GetParam().error;
  // Only the front of the message is compared, so the loader may add detail after it. If the scene
  // builds, the message is empty and the comparison fails.
  EXPECT_EQ(message.substr(0, expected.size()), expected) << message;
  EXPECT_TRUE(world->Roots().empty());
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, which new rows in the table must respect.
INSTANTIATE_TEST_SUITE_P(Fields, OutOfRangeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ends of each range still load as the numbers they are.
TEST_F(OutOfRangeTest, TheEndsOfEachRangeLoad) {
  // This test takes no parameter, so it must not call GetParam. The speed lies just inside the
  // lowest float, about -3.4028e38, and mode 1 is the last name in its list.
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "A", "layer": 31, "components": [
      {"type": "Ranged", "count": -2147483648, "big": 9223372036854775807, "speed": -3.4e38,
       "mode": 1, "steps": [2147483647], "marks": {"a": -2147483648}}]}]})",
                             "scene.json");
  SceneObject* a = world->FindByPath("/A");
  ASSERT_NE(a, nullptr);
  auto* r = a->GetComponent<Ranged>();
  EXPECT_EQ(a->Layer(), 31);
  // The literal is a minus applied to 2147483648, which does not fit a 32-bit int and so has a
  // wider type. The count is widened for the comparison, and nothing wraps.
  EXPECT_EQ(r->count, -2147483648);
  EXPECT_EQ(r->big, 9223372036854775807LL);
  EXPECT_FLOAT_EQ(r->speed, -3.4e38f);
  EXPECT_EQ(r->mode, 1);
  EXPECT_EQ(r->steps, std::vector<int>{2147483647});
  // A missing key makes at throw, where the [] operator would quietly insert a 0.
  EXPECT_EQ(r->marks.at("a"), -2147483648);
}

}  // namespace
}  // namespace ink
