// The registry: keyed lookups, lookups by type, and loading its loadables at creation.

#include "framework/data_getter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace ink {
namespace {

// Checks DataGetter over three small asset types: Note, which is not loadable, Loadable, whose
// Load appends its name to g_loads, and Config, which also carries the singleton interface. The
// fixture puts the assets in db and hands the registry plain pointers to them; a test then queries
// the registry or reads the names gathered at its creation. g_loads is shared by the tests, so
// SetUp empties it before each one.
std::vector<std::string> g_loads;

class Note : public Asset {
  INK_OBJECT(Note, Asset)
};

class Loadable : public ILoadable {
  INK_OBJECT(Loadable, ILoadable)
 public:
  int priority() const override { return order; }
  void Load() override { g_loads.push_back(Name()); }
  int order = 0;
};

class Config : public Asset, public IGetterSingleton {
  INK_OBJECT(Config, Asset)
};

}  // namespace

INK_TYPE(Note, Asset) {}
INK_TYPE(Loadable, ILoadable) {}
INK_TYPE(Config, Asset) {}

namespace {

class DataGetterTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_loads.clear();
  }
  template <class T>
  T* Make(const std::string& name) {
    auto a = std::make_unique<T>();
    a->SetName(name);
    return static_cast<T*>(db.Add(std::move(a)));
  }
  // The object is inactive while the component is added, so both lists are filled before
  // SetActive(true) starts the registry. Loading happens within that call: tests read g_loads
  // right afterwards, without running a frame.
  DataGetter* Registry(std::vector<GettableItem> items, std::vector<Asset*> getters) {
    SceneObject* o = world->CreateObject("Registry");
    o->SetActive(false);
    auto* g = o->AddComponent<DataGetter>();
    g->GettableItems = std::move(items);
    g->IGetters = std::move(getters);
    o->SetActive(true);
    return g;
  }
};

TEST_F(DataGetterTest, KeysMatchIgnoringCaseAndTheFirstEntryDecides) {
  Note* note = Make<Note>("n");
  Loadable* other = Make<Loadable>("l");
  DataGetter* g = Registry({{"CurrentLevel", note}, {"Dup", other}, {"dup", note}}, {});
  EXPECT_EQ(g->GetGettable<Note>("currentlevel"), note);
  EXPECT_EQ(g->GetGettable<Note>("DUP"), nullptr) << "the first entry has the wrong type";
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Key DUP is not of type Note"));
}

TEST_F(DataGetterTest, MissingKeyAndEmptySlotWarnDifferently) {
  DataGetter* g = Registry({{"Empty", nullptr}}, {});
  EXPECT_EQ(g->GetGettable<Note>("Empty"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Key Empty is not of type Note"));
  EXPECT_EQ(g->GetGettable<Note>("Nope"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Key Nope not found"));
}

TEST_F(DataGetterTest, LoadablesLoadInListOrderWhateverTheirPriority) {
  auto* a = Make<Loadable>("A");
  auto* b = Make<Loadable>("B");
  auto* c = Make<Loadable>("C");
  a->order = 5;
  b->order = 0;
  c->order = 5;
  // The null slot and the Note are passed over. Sorting by priority would move B to one end; list
  // order keeps it in the middle.
  Registry({}, {a, nullptr, Make<Note>("skip"), b, c});
  EXPECT_EQ(g_loads, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(DataGetterTest, ASecondRegistryLoadsEverythingAgainBeforeItGoes) {
  auto* a = Make<Loadable>("A");
  Registry({}, {a});
  DataGetter* second = Registry({}, {a});
  // Held as a Ref because the object is gone after the next frame, and the Ref then tests false.
  Ref<SceneObject> secondObj = &second->Object();
  EXPECT_EQ(g_loads, (std::vector<std::string>{"A", "A"}));
  Frames(1);
  EXPECT_FALSE(secondObj);
}

TEST_F(DataGetterTest, GetAllAndGetSingletonWalkTheListByType) {
  auto* a = Make<Loadable>("A");
  auto* cfg = Make<Config>("cfg");
  DataGetter* g = Registry({}, {a, cfg, a});
  // An asset listed twice is returned twice.
  EXPECT_EQ(g->GetAll<Loadable>(), (std::vector<Loadable*>{a, a}));
  EXPECT_EQ(g->GetSingleton<Config>(), cfg);
  DataGetter* empty = Registry({}, {});
  EXPECT_TRUE(empty->GetAll<Loadable>().empty());
  // Counted before the singleton lookup, which does warn; an empty GetAll stays silent.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(empty->GetSingleton<Config>(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Singleton Config not found"));
}

}  // namespace
}  // namespace ink
