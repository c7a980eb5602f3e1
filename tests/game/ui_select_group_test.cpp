// Select groups: restoring saved states, the unique-state rule, the change event and the save.

#include "game/ui_select_group.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/string_hash.h"
#include "engine/store/save_store.h"
#include "game/support/game_fixture.h"

namespace ink {
namespace {

using S = UISelectItemState;

// Checks a select group against a real save store: which states its items start with, what an
// update does to the other items, and what is written and read back. Most tests build a group of
// three items from JSON, change an item or plant a saved map, then compare all states in item
// order. A change takes two steps, SetState on the item and then UpdateItem on the group, which
// applies the unique states, calls the listeners and saves. The saved map goes from item name to
// state number: 0 locked, 1 unlocked, 2 selected. A separate suite pins the save keys of known
// names.
class UISelectGroupTest : public test::GameTest {
 protected:
  /// A group "Skins" of items A, B, C with the given initial states and unique states.
  UISelectGroup* MakeGroup(const std::string& a, const std::string& b, const std::string& c,
                           const std::string& unique = "[\"selected\"]") {
    // The three states are put between quotes here, while unique is pasted in as raw JSON and must
    // bring its own brackets and quotes, as in ["selected"].
    Assets(R"({"assets": [
      {"name": "A", "type": "UISelectItem", "fields": {"_state": ")" +
           a + R"("}},
      {"name": "B", "type": "UISelectItem", "fields": {"_state": ")" +
           b + R"("}},
      {"name": "C", "type": "UISelectItem", "fields": {"_state": ")" +
           c + R"("}},
      {"name": "Skins", "type": "UISelectGroup",
       "fields": {"_items": ["A", "B", "C"], "uniqueStates": )" +
           unique + R"(}}]})");
    return Asset<UISelectGroup>("Skins");
  }
  // The result is in the order of _items, so a test reads it as A, B, C.
  std::vector<S> States(UISelectGroup* g) {
    std::vector<S> out;
    for (UISelectItem* i : g->Items()) out.push_back(i->State());
    return out;
  }
  // Without a saved entry this gives an empty map, which lets a listener tell by the size whether
  // the save has happened yet.
  std::map<std::string, int> Saved(UISelectGroup* g) {
    return SaveStore::Default().LoadIntMap(g->SaveKey(), {});
  }
};

TEST_F(UISelectGroupTest, ItemsKnowTheirGroupAndStartFromTheirInitialStates) {
  UISelectGroup* g = MakeGroup("selected", "unlocked", "locked");
  EXPECT_EQ(States(g), (std::vector<S>{S::selected, S::unlocked, S::locked}));
  for (UISelectItem* i : g->Items()) EXPECT_EQ(i->Group(), g);
  EXPECT_EQ(g->GetSelectedItem(), Asset<UISelectItem>("A"));
  EXPECT_EQ(g->priority(), 5);
}

TEST_F(UISelectGroupTest, SaveKeyIsThePrefixAndTheSignedDecimalHash) {
  UISelectGroup* g = MakeGroup("selected", "locked", "locked");
  int32_t h = g->Hash();
  EXPECT_EQ(g->SaveKey(), "UISelectGroup" + std::to_string(h));
  EXPECT_EQ(g->Hash(), h);  // stable once computed
  // The hash must never change between builds: saved skins depend on it.
  EXPECT_EQ(StableStringHash("SkinGroup"), StableStringHash(std::string("Skin") + "Group"));
  // The literal is too large for int32_t and wraps to -2128831035. Hashes are signed, so a key can
  // hold a minus sign.
  EXPECT_EQ(StableStringHash(""), static_cast<int32_t>(2166136261u));
}

// Known names pinned to the keys their players' states are stored under: a change of the hash
// would silently lose every saved skin.
struct KeyCase {
  const char* name;
  const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class UISelectGroupKey : public test::GameTest, public ::testing::WithParamInterface<KeyCase> {};

// The group has no items, so the key can depend on nothing but the asset's name.
TEST_P(UISelectGroupKey, IsTheStoredKeyOfItsName) {
  Assets(R"({"assets": [{"name": ")" + std::string(GetParam().name) +
         R"(", "type": "UISelectGroup", "fields": {"_items": []}}]})");
  EXPECT_EQ(Asset<UISelectGroup>(GetParam().name)->SaveKey(), GetParam().key);
}

// HatGroup covers a negative hash: the minus sign follows the prefix directly, with no separator.
INSTANTIATE_TEST_SUITE_P(Names, UISelectGroupKey,
                         ::testing::Values(KeyCase{"SkinGroup", "UISelectGroup1530624347"},
                                           KeyCase{"Skins", "UISelectGroup1657581617"},
                                           KeyCase{"HatGroup", "UISelectGroup-1826548587"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hash stored with the asset is its key for good, a negative one with the minus sign right
// after the prefix; without the initialised mark (or with -1) it is computed from the name.
TEST_F(UISelectGroupTest, AStoredHashIsUsedUnchangedAndMayBeNegative) {
  Assets(R"({"assets": [
    {"name": "A", "type": "UISelectItem", "fields": {"_state": "selected"}},
    {"name": "B", "type": "UISelectItem", "fields": {"_state": "unlocked"}},
    {"name": "Stored", "type": "UISelectGroup",
     "fields": {"_items": ["A", "B"], "_IsInitialized": true, "_cache": -42}},
    {"name": "Unmarked", "type": "UISelectGroup",
     "fields": {"_items": [], "_IsInitialized": false, "_cache": -42}},
    {"name": "Unset", "type": "UISelectGroup",
     "fields": {"_items": [], "_IsInitialized": true, "_cache": -1}}]})");
  UISelectGroup* g = Asset<UISelectGroup>("Stored");
  EXPECT_EQ(g->SaveKey(), "UISelectGroup-42");
  // The key is written out instead of taken from SaveKey, so Load must really look under the
  // stored hash. The saved states are the reverse of the asset's, which shows that they were read.
  SaveStore::Default().SaveIntMap("UISelectGroup-42", {{"A", 1}, {"B", 2}});
  g->Load();
  EXPECT_EQ(States(g), (std::vector<S>{S::unlocked, S::selected}));
  EXPECT_EQ(Asset<UISelectGroup>("Unmarked")->Hash(), StableStringHash("Unmarked"));
  EXPECT_EQ(Asset<UISelectGroup>("Unset")->Hash(), StableStringHash("Unset"));
}

TEST_F(UISelectGroupTest, LoadWithoutSavedEntryOrWithEmptyMapKeepsTheAssetStates) {
  UISelectGroup* g = MakeGroup("selected", "unlocked", "locked");
  g->Load();
  EXPECT_EQ(States(g), (std::vector<S>{S::selected, S::unlocked, S::locked}));
  // An entry that exists but is empty is a different case from the missing entry above, and must
  // also change nothing.
  SaveStore::Default().SaveIntMap(g->SaveKey(), {});
  g->Load();
  EXPECT_EQ(States(g), (std::vector<S>{S::selected, S::unlocked, S::locked}));
  EXPECT_TRUE(log.Lines().empty());  // nothing saved yet is not worth a report
}

TEST_F(UISelectGroupTest, LoadRestoresNamedItemsIgnoresUnknownNamesAndKeepsMissingOnes) {
  UISelectGroup* g = MakeGroup("selected", "locked", "locked");
  // A goes from selected to unlocked and B from locked to selected. Ghost matches no item and is
  // skipped, and C, which the map does not name, stays locked as in the asset.
  SaveStore::Default().SaveIntMap(g->SaveKey(), {{"A", 1}, {"B", 2}, {"Ghost", 2}});
  g->Load();
  EXPECT_EQ(States(g), (std::vector<S>{S::unlocked, S::selected, S::locked}));
}

TEST_F(UISelectGroupTest, SelectingWithAUniqueStateDemotesThePreviousAndSavesBoth) {
  UISelectGroup* g = MakeGroup("selected", "unlocked", "locked");
  UISelectItem* b = g->Items()[1];
  b->SetState(S::selected);
  // B is now selected next to A. As selected is a unique state, UpdateItem moves A down to
  // unlocked, not to locked, and leaves C alone.
  g->UpdateItem(b);
  EXPECT_EQ(States(g), (std::vector<S>{S::unlocked, S::selected, S::locked}));
  // The save covers the whole group, including C, which did not change.
  EXPECT_EQ(Saved(g), (std::map<std::string, int>{{"A", 1}, {"B", 2}, {"C", 0}}));
  EXPECT_EQ(g->GetItemsByState(S::unlocked), (std::vector<UISelectItem*>{g->Items()[0]}));
}

TEST_F(UISelectGroupTest, WithoutUniqueStatesSeveralItemsStaySelected) {
  UISelectGroup* g = MakeGroup("unlocked", "selected", "unlocked", "[]");
  UISelectItem* c = g->Items()[2];
  c->SetState(S::selected);
  g->UpdateItem(c);
  EXPECT_EQ(States(g), (std::vector<S>{S::unlocked, S::selected, S::selected}));
  // With two items selected the first in item order is returned, so the answer is B although C was
  // selected last.
  EXPECT_EQ(g->GetSelectedItem(), g->Items()[1]);
}

TEST_F(UISelectGroupTest, ListenersRunInOrderBeforeTheSaveAndSeeTheNewStates) {
  UISelectGroup* g = MakeGroup("selected", "unlocked", "locked");
  std::vector<std::string> seen;
  g->Subscribe([&] {
    // The entry records the selected name and the size of the saved map at the time of the call.
    // "first:B:0" means that B was already selected and nothing was saved yet; a save before the
    // event would give 3.
    seen.push_back("first:" + g->GetSelectedItem()->Name() + ":" + std::to_string(Saved(g).size()));
  });
  // The returned number is what Unsubscribe takes to remove this listener later.
  int second = g->Subscribe([&] { seen.push_back("second"); });
  UISelectItem* b = g->Items()[1];
  b->SetState(S::selected);
  g->UpdateItem(b);
  EXPECT_EQ(seen, (std::vector<std::string>{"first:B:0", "second"}));

  // Updating the item that is already selected raises once more and saves again.
  g->Unsubscribe(second);
  seen.clear();
  // Without this the map of the first update would still be there, the listener would see 3
  // entries, and the last check could pass without a second save.
  SaveStore::Default().DeleteKey(g->SaveKey());
  g->UpdateItem(b);
  EXPECT_EQ(seen, (std::vector<std::string>{"first:B:0"}));
  EXPECT_EQ(Saved(g).at("B"), 2);
}

TEST_F(UISelectGroupTest, SavedStatesSurviveIntoANewRun) {
  UISelectGroup* g = MakeGroup("selected", "unlocked", "locked");
  UISelectItem* b = g->Items()[1];
  b->SetState(S::selected);
  g->UpdateItem(b);
  // The group is built again under the same names, as a new start of the game would do. The save
  // store is left alone, and the equal name gives the equal key. Do not use g or b after this
  // line.
  db.Clear();
  UISelectGroup* again = MakeGroup("selected", "unlocked", "locked");
  again->Load();
  EXPECT_EQ(States(again), (std::vector<S>{S::unlocked, S::selected, S::locked}));
}

// A damaged save must not leave the game without states: what is sound is restored, the rest
// is reported and keeps the asset's state.
TEST_F(UISelectGroupTest, DamagedEntriesAreReportedAndTheRestIsRestored) {
  UISelectGroup* g = MakeGroup("selected", "locked", "locked");
  { SaveStore::Default().SaveIntMap(g->SaveKey(), {{"A", 1}, {"B", 7}, {"C", 2}}); }
  g->Load();
  // A is restored from 1 and C from 2. The 7 is no state number, so B alone keeps its locked
  // state, and the report names both the item and the value.
  EXPECT_EQ(States(g), (std::vector<S>{S::unlocked, S::locked, S::selected}));
  EXPECT_TRUE(log.Contains("item B holds 7"));
}

TEST_F(UISelectGroupTest, AnEntryOfTheWrongTypeLeavesTheStatesAsTheyAre) {
  UISelectGroup* g = MakeGroup("selected", "unlocked", "locked");
  SaveStore::Default().SaveString(g->SaveKey(), "not a map");
  g->Load();
  EXPECT_EQ(States(g), (std::vector<S>{S::selected, S::unlocked, S::locked}));
  // The number of warnings is left open; what counts is that the wrong type is reported and does
  // not stop the load.
  EXPECT_GE(log.Count(LogLevel::Warning), 1);
}

TEST_F(UISelectGroupTest, AnUnknownUniqueStateNameIsADataErrorNamingThePlace) {
  try {
    // The exception comes out of building the group, before any Load, so a misspelt state name
    // shows up as soon as the data is read. The message has to name both the file and the field.
    MakeGroup("selected", "locked", "locked", "[\"chosen\"]");
    FAIL() << "expected a DataError";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("test_assets.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("uniqueStates"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ink
