// Hostile JSON text refused at the parse by every loader alike: nesting beyond the bound, numbers
// no double holds and cut text each give one DataError naming the file and the JSON path, and
// nothing deep enough to exhaust the stack reaches a later walk or copy.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/canvas/localization.h"
#include "engine/core/bound_event.h"
#include "engine/data/data_loader.h"
#include "engine/input/pointer_script.h"
#include "engine/vars/observable_variable.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class Relay : public Component {
  INK_OBJECT(Relay, Component)
 public:
  BoundEvent onFire;
  int count = 0;
  void Serialize(Fields& f) override {
    Super::Serialize(f);
    f.Field("onFire", onFire);
    f.Field("count", count);
  }
};

}  // namespace

INK_TYPE(Relay, Component) {}

namespace {

std::string Repeat(const std::string& part, int n) {
  std::string out;
  out.reserve(part.size() * n);
  for (int i = 0; i < n; ++i) out += part;
  return out;
}

/// The message of the DataError that `load` throws, or "" when it throws none.
std::string ErrorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

struct Loader {
  const char* name;
  const char* file;
  std::function<void(const std::string& text, World& world, AssetDatabase& db)> load;
};
void PrintTo(const Loader& l, std::ostream* os) {
  *os << l.name;
}

const Loader kLoaders[] = {
    {"Scene", "scene.json",
     [](const std::string& t, World& w, AssetDatabase&) {
       DataLoader::BuildSceneText(w, t, "scene.json");
     }},
    {"Template", "bee.json",
     [](const std::string& t, World&, AssetDatabase& db) {
       DataLoader::AddTemplateText(t, "bee", "bee.json", db);
     }},
    {"Assets", "assets.json",
     [](const std::string& t, World&, AssetDatabase& db) {
       DataLoader::LoadAssetsText(t, "assets.json", db);
     }},
    {"Stroke", "stroke.json",
     [](const std::string& t, World&, AssetDatabase&) { PointerScript::Parse(t, "stroke.json"); }},
    {"Language", "en.json",
     [](const std::string& t, World&, AssetDatabase&) { Localization::LoadText(t, "en.json"); }},
};

struct HostileText {
  const char* name;
  std::string text;
  std::string error;  // what the message says after "<file>: "
};
void PrintTo(const HostileText& h, std::ostream* os) {
  *os << h.name;
}

const std::string kTooDeep = ": nesting deeper than 256 levels";

const HostileText kTexts[] = {
    {"ArraysNest100000", Repeat("[", 100000) + Repeat("]", 100000),
     "$" + Repeat("[0]", 256) + kTooDeep},
    {"ObjectsNest100000", Repeat("{\"a\":", 100000) + "1" + Repeat("}", 100000),
     "$" + Repeat(".a", 256) + kTooDeep},
    {"NumberBeyondADouble", R"({"a": [1, 1e400]})", "$.a[1]: expected a number a double can hold"},
    {"NegativeBeyondADouble", "[-1e400]", "$[0]: expected a number a double can hold"},
    {"CutShort", R"({"a": [1, )", "$.a[1]: not valid JSON (parse error"},
};

class HostileJson : public test::WorldTest,
                    public ::testing::WithParamInterface<std::tuple<Loader, HostileText>> {};

TEST_P(HostileJson, IsRefusedAtTheParseNamingTheFileAndThePath) {
  const auto& [loader, hostile] = GetParam();
  std::string message = ErrorOf([&] { loader.load(hostile.text, *world, db); });
  std::string expected = std::string(loader.file) + ": " + hostile.error;
  EXPECT_EQ(message.substr(0, expected.size()), expected) << message.substr(0, 400);
  EXPECT_TRUE(world->Roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Loaders, HostileJson,
                         ::testing::Combine(::testing::ValuesIn(kLoaders),
                                            ::testing::ValuesIn(kTexts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

TEST_F(HostileJson, NestingUpToTheBoundPassesTheParse) {
  auto at = [](int depth) {
    return ErrorOf(
        [&] { PointerScript::Parse(Repeat("[", depth) + Repeat("]", depth), "stroke.json"); });
  };
  EXPECT_EQ(at(256), "stroke.json: $[0]: expected a sample {\"t\", \"x\", \"y\", \"down\"}");
  EXPECT_EQ(at(257), "stroke.json: $" + Repeat("[0]", 256) + kTooDeep);
}

// Data that nests deep inside a scene: each used to overflow the stack (a recursive build or a
// recursive copy of the value) before any check could speak.
struct DeepScene {
  const char* name;
  std::string scene;
  std::string path;  // where the bound is crossed
};
void PrintTo(const DeepScene& d, std::ostream* os) {
  *os << d.name;
}

const DeepScene kDeepScenes[] = {
    {"Children20000",
     R"({"objects": [)" + Repeat(R"({"children": [)", 20000) + Repeat("]}", 20000) + "]}",
     "$.objects[0]" + Repeat(".children[0]", 127)},
    {"CallArgument100000",
     R"({"objects": [{"components": [{"type": "Relay", "onFire": [)"
     R"({"asset": "Coins", "method": "Add", "arg": )" +
         Repeat("[", 100000) + Repeat("]", 100000) + "}]}]}]}",
     "$.objects[0].components[0].onFire[0].arg" + Repeat("[0]", 249)},
};

class DeepSceneTest : public test::WorldTest, public ::testing::WithParamInterface<DeepScene> {};

TEST_P(DeepSceneTest, StopsAtTheBoundWithOneError) {
  DataLoader::LoadAssetsText(R"({"assets": [{"name": "Coins", "type": "IntVariable"}]})",
                             "assets.json", db);
  std::string message =
      ErrorOf([&] { DataLoader::BuildSceneText(*world, GetParam().scene, "scene.json"); });
  EXPECT_EQ(message, "scene.json: " + GetParam().path + kTooDeep);
  EXPECT_TRUE(world->Roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Scenes, DeepSceneTest, ::testing::ValuesIn(kDeepScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// The walk shares one path buffer: a deep branch must leave it as it found it for the next one.
TEST_F(HostileJson, APathAfterADeepBranchNamesTheRightPlace) {
  std::string deep = Repeat(R"({"children": [)", 100) + "{}" + Repeat("]}", 100);
  std::string scene = R"({"objects": [{"name": "A", "children": [)" + deep +
                      R"(, {"components": [{"type": "Relay", "count": "many"}]}]}]})";
  EXPECT_EQ(ErrorOf([&] { DataLoader::BuildSceneText(*world, scene, "scene.json"); }),
            "scene.json: $.objects[0].children[1].components[0].count: expected an integer");
}

}  // namespace
}  // namespace ink
