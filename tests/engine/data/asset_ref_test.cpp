// Asset references in scene data: bare names and {"asset": name}, resolved against the world's
// database as it stands at each load.

#include <gtest/gtest.h>

#include <string>

#include "engine/data/data_loader.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// Builds scenes whose component points at assets by name and checks which asset each pointer ends
// up with. The probe asset carries one number, which tells the assets of one load from those of
// another, and the holder's two raw pointers are filled in while it is serialized. Assets must be
// in the database before a scene that names them is built, because a name that is not found ends
// the build with a DataError.
class AssetRefProbe : public Asset {
  INK_OBJECT(AssetRefProbe, Asset)
 public:
  int value = 0;
  void Serialize(Fields& f) override { f.Field("value", value); }
};

class AssetRefHolder : public Component {
  INK_OBJECT(AssetRefHolder, Component)
 public:
  AssetRefProbe* probe = nullptr;
  AssetRefProbe* other = nullptr;
  void Serialize(Fields& f) override {
    Super::Serialize(f);
    // The key given here also closes the path in an error message, as in components[0].probe.
    FieldAsset(f, "probe", probe);
    FieldAsset(f, "other", other);
  }
};

}  // namespace

INK_TYPE(AssetRefProbe, Asset) {}
INK_TYPE(AssetRefHolder, Component) {}

namespace test {
namespace {

class AssetRefTest : public WorldTest {
 protected:
  void LoadProbes(const std::string& list) {
    DataLoader::LoadAssetsText(R"({"assets": [)" + list + "]}", "probes.json", db);
  }
  // Probe("A", 1) gives {"name": "A", "type": "AssetRefProbe", "fields": {"value": 1}}, one entry
  // for the list that LoadProbes wraps.
  static std::string Probe(const std::string& name, int value) {
    return R"({"name": ")" + name + R"(", "type": "AssetRefProbe", "fields": {"value": )" +
           std::to_string(value) + "}}";
  }
};

TEST_F(AssetRefTest, BareAndWrittenOutNamesFindTheAssetsAsTheDatabaseNowHoldsThem) {
  LoadProbes(Probe("A", 1) + "," + Probe("B", 2));
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "H", "components": [
      {"type": "AssetRefHolder", "probe": "B", "other": {"asset": "A"}}]}]})",
                             "scene.json");
  auto* h = world->FindByPath("/H")->GetComponent<AssetRefHolder>();
  EXPECT_EQ(h->probe->value, 2);
  EXPECT_EQ(h->other->value, 1);

  // The same name, now a different asset at a different place: the new one is found.
  db.Clear();
  // B moves from second place to first and its value from 2 to 20, so an answer remembered from
  // the first load, by place or by pointer, fails the checks below. The first holder is not read
  // again, as its pointers date from before the clearing.
  LoadProbes(Probe("B", 20) + "," + Probe("C", 30) + "," + Probe("A", 10));
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "H2", "components": [
      {"type": "AssetRefHolder", "probe": "B", "other": "A"}]}]})",
                             "scene.json");
  auto* h2 = world->FindByPath("/H2")->GetComponent<AssetRefHolder>();
  EXPECT_EQ(h2->probe->value, 20);
  EXPECT_EQ(h2->other->value, 10);
}

TEST_F(AssetRefTest, AMissingNameOrAnUnknownFieldNamesTheFileAndThePath) {
  LoadProbes(Probe("A", 1));
  try {
    DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "H", "components": [
        {"type": "AssetRefHolder", "probe": "Gone"}]}]})",
                               "scene.json");
    // FAIL leaves the test by returning, so the handler below sees only what the loader threw.
    FAIL() << "expected a DataError";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()),
              "scene.json: $.objects[0].components[0].probe: no asset or template named 'Gone'");
  }
  try {
    // A is loaded, so probe resolves, and the null for other is not what gets reported. The key
    // prob is one that the holder's Serialize does not name.
    DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "H", "components": [
        {"type": "AssetRefHolder", "probe": "A", "other": null, "prob": "A"}]}]})",
                               "scene.json");
    FAIL() << "expected a DataError";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("$.objects[0].components[0].prob: unknown field"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace test
}  // namespace ink
