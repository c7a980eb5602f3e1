// A bound call names a method of its target: a misspelt one is refused when the data loads (a
// scene, or the start-up check of every template), not each time the event is raised.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/bound_event.h"
#include "engine/data/data_loader.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class Bell : public Component {
  INK_OBJECT(Bell, Component)
 public:
  int rings = 0;
  void Ring() { ++rings; }
};

class Pull : public Component {
  INK_OBJECT(Pull, Component)
 public:
  BoundEvent onPull;
  void Serialize(Fields& f) override {
    Super::Serialize(f);
    f.Field("onPull", onPull);
  }
};

}  // namespace

INK_TYPE(Bell, Component) {
  b.Method("Ring", &Bell::Ring);
}
INK_TYPE(Pull, Component) {}

namespace {

class BoundCallTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    DataLoader::LoadAssetsText(R"({"assets": [{"name": "Coins", "type": "IntVariable"}]})",
                               "assets.json", db);
  }
  /// A scene of a bell and a pull whose one call is `call`.
  static std::string SceneWith(const std::string& call) {
    return R"({"objects": [{"name": "Bell", "components": [{"type": "Bell"}]},
        {"name": "Pull", "components": [{"type": "Pull", "onPull": [)" +
           call + "]}]}]}";
  }
};

TEST_F(BoundCallTest, AWellSpeltCallLoadsAndRuns) {
  DataLoader::BuildSceneText(
      *world, SceneWith(R"({"object": "Bell", "component": "Bell", "method": "Ring"})"),
      "scene.json");
  world->FindByPath("/Pull")->GetComponent<Pull>()->onPull.Invoke();
  EXPECT_EQ(world->FindByPath("/Bell")->GetComponent<Bell>()->rings, 1);
}

struct Misspelt {
  const char* name;
  const char* call;
  const char* error;  // the message after the file's name
};
void PrintTo(const Misspelt& m, std::ostream* os) {
  *os << m.name;
}

const Misspelt kMisspelt[] = {
    {"OnAComponent", R"({"object": "Bell", "component": "Bell", "method": "Rign"})",
     "$.objects[1].components[0].onPull[0].method: no method 'Rign' on Bell"},
    {"OnAnAsset", R"({"asset": "Coins", "method": "Ad", "arg": 1})",
     "$.objects[1].components[0].onPull[0].method: no method 'Ad' on IntVariable"},
    {"OnTheSceneObject", R"({"object": "Bell", "method": "Ring"})",
     "$.objects[1].components[0].onPull[0].method: no method 'Ring' on SceneObject"},
};

class MisspeltTest : public BoundCallTest, public ::testing::WithParamInterface<Misspelt> {};

TEST_P(MisspeltTest, IsRefusedWhenASceneLoads) {
  std::string message;
  try {
    DataLoader::BuildSceneText(*world, SceneWith(GetParam().call), "scene.json");
  } catch (const DataError& e) {
    message = e.what();
  }
  EXPECT_EQ(message, std::string("scene.json: ") + GetParam().error);
  EXPECT_TRUE(world->Roots().empty());
}

TEST_P(MisspeltTest, IsRefusedByTheStartUpCheckOfTemplates) {
  DataLoader::AddTemplateText(R"({"name": "Tower", "children": [{"name": "Bell", "components":
      [{"type": "Bell"}]}, {"name": "Pull", "components": [{"type": "Pull", "onPull": [)" +
                                  std::string(GetParam().call) + "]}]}]}",
                              "Tower", "tower.json", db);
  std::string message;
  try {
    DataLoader::CheckTemplates(db);
  } catch (const DataError& e) {
    message = e.what();
  }
  // The same call, one level down in the template: $.children[1] where the scene had objects[1].
  std::string error = GetParam().error;
  error.replace(0, std::string("$.objects[1]").size(), "$.children[1]");
  EXPECT_EQ(message, "tower.json: " + error);
}

INSTANTIATE_TEST_SUITE_P(Calls, MisspeltTest, ::testing::ValuesIn(kMisspelt),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink
