// The data loader: scenes, templates and assets from JSON, and the errors bad data gives.

#include "engine/data/data_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// A component for the tests' JSON to fill, with fields of several kinds: numbers, text, a vector,
// an object reference and a template reference. It also records what was already set when its
// creation hook ran, so that a test can check the order of loading after the build is over.
class Holder : public Component {
  INK_OBJECT(Holder, Component)
 public:
  int count = 1;
  float speed = 0;
  std::string label;
  Vec2 offset;
  Ref<SceneObject> target;
  Template* spawn = nullptr;
  bool created = false;
  // Sampled inside OnCreated. Looking at target once the build is done could not tell a reference
  // set before the hook from one set after it.
  bool targetSetAtCreation = false;
  void Serialize(Fields& f) override {
    Super::Serialize(f);
    f.Field("count", count);
    f.Field("speed", speed);
    f.Field("label", label);
    f.Field("offset", offset);
    // The names given here are the JSON keys. A key that matches none of them, such as "cuont", is
    // refused as an unknown field of Holder.
    FieldObject(f, "target", target);
    f.TemplateRef("spawn", spawn);
  }
  void OnCreated() override {
    created = true;
    targetSetAtCreation = static_cast<bool>(target);
  }
};

}  // namespace

INK_TYPE(Holder, Component) {}

namespace {

class DataLoaderTest : public test::WorldTest {
 protected:
  // Returns "" when the scene builds, so a test that searches the result for a message fails if
  // bad data is accepted. Only DataError is caught; another exception type escapes and fails the
  // test.
  std::string ErrorOf(const std::string& scene) {
    try {
      DataLoader::BuildSceneText(*world, scene, "scene.json");
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }
};

// A's target lies in B, which comes later in the list, so the reference can't be resolved while A
// is being read. The whole tree has to exist first, then references are set, then hooks run.
TEST_F(DataLoaderTest, BuildsTheTreeAndSetsReferencesBeforeAnyHookRuns) {
  DataLoader::BuildSceneText(*world, R"({"objects": [
      {"name": "A", "position": [1, 2], "tag": "Player", "layer": 7,
       "components": [{"type": "Holder", "count": 3, "speed": 1.5, "label": "x",
                       "offset": [0.5, -1], "target": {"object": "B/Child"}}]},
      {"name": "B", "children": [{"name": "Child", "active": false}]}]})",
                             "scene.json");
  SceneObject* a = world->FindByPath("/A");
  ASSERT_NE(a, nullptr);
  auto* h = a->GetComponent<Holder>();
  EXPECT_EQ(h->count, 3);
  EXPECT_FLOAT_EQ(h->speed, 1.5f);
  EXPECT_EQ(h->offset, Vec2(0.5f, -1));
  EXPECT_EQ(a->Tag(), "Player");
  EXPECT_EQ(a->Layer(), 7);
  // The JSON gives two numbers, [1, 2], and z comes out as 0.
  EXPECT_EQ(a->Position(), Vec3(1, 2, 0));
  EXPECT_TRUE(h->created);
  EXPECT_TRUE(h->targetSetAtCreation);
  EXPECT_EQ(h->target.Get(), world->FindByPath("/B/Child"));
  // An inactive object can still be the target of a reference and be found by path.
  EXPECT_FALSE(h->target->ActiveSelf());
}

// Two clones of one template each need their own Wing. "Wing" is looked up from the clone's root,
// so Bee1 must not end up pointing at Bee2's child or at the template's.
TEST_F(DataLoaderTest, TemplatesCloneWithPathsRelativeToTheirRoot) {
  DataLoader::AddTemplateText(R"({"name": "Bee", "components": [
      {"type": "Holder", "target": {"object": "Wing"}}], "children": [{"name": "Wing"}]})",
                              "Bee", "bee.json", db);
  DataLoader::BuildSceneText(*world, R"({"objects": [
      {"name": "Hive", "children": [{"template": "Bee", "name": "Bee1", "position": [3, 0]},
                                    {"template": "Bee", "name": "Bee2"}]}]})",
                             "scene.json");
  SceneObject* bee1 = world->FindByPath("/Hive/Bee1");
  SceneObject* bee2 = world->FindByPath("/Hive/Bee2");
  ASSERT_TRUE(bee1 && bee2);
  EXPECT_EQ(bee1->GetComponent<Holder>()->target.Get(), bee1->Find("Wing"));
  EXPECT_EQ(bee2->GetComponent<Holder>()->target.Get(), bee2->Find("Wing"));
  EXPECT_EQ(bee1->Position(), Vec3(3, 0, 0));
  SceneObject* clone = Instantiate(*db.Get<Template>("Bee"), bee1, Vec3{5, 5, 0});
  EXPECT_EQ(clone->Parent(), bee1);
  // The parent, bee1, is at (3, 0, 0), yet Position gives back the (5, 5, 0) that was passed and
  // not (8, 5, 0).
  EXPECT_EQ(clone->Position(), Vec3(5, 5, 0));
  EXPECT_TRUE(clone->GetComponent<Holder>()->created);
}

struct BadCase {
  const char* name;
  const char* scene;
  // Matched as a substring: some cases give the full JSON path, others only the words that matter.
  const char* expected;  // part of the message
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name << " " << c.scene;
}

class BadSceneTest : public DataLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, NamesTheFileThePlaceAndWhatWasExpected) {
  std::string message = ErrorOf(GetParam().scene);
  EXPECT_NE(message.find("scene.json"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
  // In several cases the fault lies inside object A, after its entry has begun, so a failed build
  // must also take away what it had already made.
  EXPECT_TRUE(world->Roots().empty()) << "nothing half-built stays behind";
}

// Each case breaks one thing. Indexes in the expected paths count from 0, so
// $.objects[0].components[0].count is the count of the first component of the first object.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadCase{"UnknownComponentType",
                R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "$.objects[0].components[0].type: unknown component type 'Nope'"},
        BadCase{"CountAsText",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "3"}]}]})",
                "$.objects[0].components[0].count: expected an integer"},
        BadCase{"MisspeltField",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cuont": 3}]}]})",
                "cuont: unknown field of Holder"},
        BadCase{"MissingObjectReference",
                R"({"objects": [{"name": "A", "components": [{"type": "Holder",
                   "target": {"object": "Missing"}}]}]})",
                "no object at path 'Missing'"},
        BadCase{"UnknownTemplate", R"({"objects": [{"template": "NoSuch"}]})",
                "no template named 'NoSuch'"},
        BadCase{"LayerOutOfRange", R"({"objects": [{"name": "A", "layer": 40}]})",
                "expected a layer number"},
        BadCase{"ShortPosition", R"({"objects": [{"name": "A", "position": [1]}]})",
                "$.objects[0].position"},
        BadCase{"NotJson", R"({"objects": [ {"name": "A"} )", "not valid JSON"},
        BadCase{"NotAScene", R"({"things": []})", "expected a scene"}),
    ::test::ByName());

TEST_F(DataLoaderTest, AnEmptyAssetListIsRefusedInItsOwnFile) {
  // Emptied, the list would show only as a missing name where a scene refers to one of its
  // assets, in another file.
  std::filesystem::create_directories(tempDir / "assets");
  // The unnamed stream closes at the end of the statement, so the text is on disk before LoadAll
  // reads it.
  std::ofstream(tempDir / "assets" / "levels.json") << R"({"assets": []})";
  // A valid list beside the empty one: the error has to name levels.json, not merely report that
  // something in the folder is wrong.
  std::ofstream(tempDir / "assets" / "variables.json")
      << R"({"assets": [{"name": "Coins", "type": "IntVariable"}]})";
  try {
    DataLoader::LoadAll(tempDir.string(), db);
    // FAIL returns from the test and does not throw a DataError, so the handler below sees only
    // the loader's own error.
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), (tempDir / "assets" / "levels.json").string() +
                                         ": $.assets: expected at least one asset");
  }
}

TEST_F(DataLoaderTest, ATemplateThatHoldsItselfIsRefused) {
  // Adding stays outside EXPECT_THROW: a template may refer to one that isn't loaded yet, even
  // itself, and the loop is refused only by CheckTemplates.
  DataLoader::AddTemplateText(R"({"name": "Loop", "children": [{"template": "Loop"}]})", "Loop",
                              "loop.json", db);
  EXPECT_THROW(DataLoader::CheckTemplates(db), DataError);
}

TEST_F(DataLoaderTest, CheckTemplatesFindsBadFieldsWithoutRunningHooks) {
  DataLoader::AddTemplateText(R"({"components": [{"type": "Holder", "speed": true}]})", "Bad",
                              "bad.json", db);
  try {
    DataLoader::CheckTemplates(db);
    FAIL() << "expected a DataError";
  } catch (const DataError& e) {
    // A template's path starts at its own root object, so there is no objects[0] in front as in a
    // scene. The value true is refused for a float, not read as 1.
    EXPECT_NE(std::string(e.what()).find("bad.json: $.components[0].speed: expected a number"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace ink
