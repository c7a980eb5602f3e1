/*
 * Checks when setting an observable variable raises its change event, how a persisting value
 * reaches the settings store and comes back, and how data files, calls by method name and
 * culture-dependent text deal with the same value. The typed tests run one body over four variable
 * types, taking two sample values from a kind struct; the others cover what belongs to a single
 * type or path. Persistence goes through the static StoredSettings under the variable's name, so
 * name and persist must be set before OnLoaded. Setting the settings path again stands for a
 * restart.
 */
#include "engine/vars/observable_variable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/data/data_loader.h"
#include "engine/store/store_test_fixture.h"

namespace ink {
namespace {

// Two distinct values per variable type, and how the settings file holds them.
template <class V, class T>
struct Kind {
  using Variable = V;
  using ValueType = T;
};

struct IntKind : Kind<IntVariable, int> {
  static int First() { return 7; }
  static int Second() { return -40; }
};
// First has to differ from a new variable's value, since the change test counts the first set as
// an event. A new bool is false, so true must come first here.
struct BoolKind : Kind<BoolVariable, bool> {
  static bool First() { return true; }
  static bool Second() { return false; }
};
struct FloatKind : Kind<FloatVariable, float> {
  static float First() { return 0.1f; }
  static float Second() { return -2.5f; }
};
// Second is the value the round trip reads back, so its quotation marks have to survive being
// written to the settings file.
struct StringKind : Kind<StringVariable, std::string> {
  static std::string First() { return "Cat"; }
  static std::string Second() { return "Fox \"red\""; }
};

// The base of a typed test depends on the template parameter, so the bodies reach inherited
// members through this->, as with PathOf.
template <class K>
class VariableTest : public testing::StoreTest {};

using PersistingKinds = ::testing::Types<IntKind, BoolKind, FloatKind, StringKind>;
TYPED_TEST_SUITE(VariableTest, PersistingKinds);

TYPED_TEST(VariableTest, FiresOnlyOnARealChange) {
  typename TypeParam::Variable v;
  int events = 0, listened = 0;
  v.onValueChanged.AddListener([&](const Value&) { ++events; });
  v.Subscribe([&] { ++listened; });
  // Both ways of listening must agree: First, First, Second, Second makes two changes, not four.
  v.SetValue(TypeParam::First());
  v.SetValue(TypeParam::First());
  EXPECT_EQ(events, 1);
  v.SetValue(TypeParam::Second());
  v.SetValue(TypeParam::Second());
  EXPECT_EQ(events, 2);
  EXPECT_EQ(listened, 2);
  EXPECT_EQ(v.GetValue(), TypeParam::Second());
}

TYPED_TEST(VariableTest, PersistingVariableRoundTripsThroughTheSettings) {
  {
    typename TypeParam::Variable v;
    v.SetName("Saved");
    v.persist = true;
    v.OnLoaded();  // nothing stored yet: keeps its data value
    // No save is called here. With persist on, setting the value is enough for the next variable
    // of that name to find it.
    v.SetValue(TypeParam::First());
    v.SetValue(TypeParam::Second());
  }
  // A fresh start: the settings file is read again.
  StoredSettings::SetPath(this->PathOf("settings.json"));
  typename TypeParam::Variable restored;
  restored.SetName("Saved");
  restored.persist = true;
  int events = 0;
  // Attached before OnLoaded, so that an event raised by loading would be counted.
  restored.onValueChanged.AddListener([&](const Value&) { ++events; });
  restored.OnLoaded();
  EXPECT_EQ(restored.GetValue(), TypeParam::Second());
  EXPECT_EQ(events, 0);  // loading is no change the game has to react to
}

TYPED_TEST(VariableTest, AVariableThatDoesNotPersistNeitherSavesNorLoads) {
  typename TypeParam::Variable saved;
  saved.SetName("Shared");
  saved.persist = true;
  saved.SetValue(TypeParam::First());
  saved.SetValue(TypeParam::Second());

  // Same name as the stored variable, but persist stays off. It is set to First while the store
  // holds Second, so a leak shows either way: a load would turn it into Second, and a save would
  // make the last variable below come back as First.
  typename TypeParam::Variable loose;
  loose.SetName("Shared");
  loose.SetValue(TypeParam::First());
  loose.OnLoaded();
  EXPECT_EQ(loose.GetValue(), TypeParam::First());
  SaveStore reopened(this->PathOf("settings.json"));
  EXPECT_TRUE(reopened.HasKey("Shared"));
  StoredSettings::SetPath(this->PathOf("settings.json"));
  typename TypeParam::Variable again;
  again.SetName("Shared");
  again.persist = true;
  again.OnLoaded();
  EXPECT_EQ(again.GetValue(), TypeParam::Second());
}

using VariableMisc = testing::StoreTest;

TEST_F(VariableMisc, ValueChangedCarriesTheNewValue) {
  IntVariable coins;
  Value seen;
  coins.onValueChanged.AddListener([&](const Value& v) { seen = v; });
  coins.Add(50);
  // std::get throws when the value holds another type, so this checks the type carried as well as
  // the number.
  EXPECT_EQ(std::get<int>(seen), 50);
  StringVariable name;
  name.onValueChanged.AddListener([&](const Value& v) { seen = v; });
  name.Set("abc");
  EXPECT_EQ(std::get<std::string>(seen), "abc");
}

TEST_F(VariableMisc, NanToNanIsNoChange) {
  FloatVariable f;
  int events = 0;
  f.onValueChanged.AddListener([&](const Value&) { ++events; });
  // NaN is unequal even to itself, so a plain comparison would report the second set as a change.
  // The count is: 0 to NaN one, NaN to NaN none, NaN to -0 two, -0 to 0 still two.
  f.Set(std::numeric_limits<float>::quiet_NaN());
  f.Set(std::numeric_limits<float>::quiet_NaN());
  f.Set(-0.0f);  // a change from NaN
  f.Set(0.0f);   // equal to -0 as a number: no change
  EXPECT_EQ(events, 2);
}

TEST_F(VariableMisc, MethodsCallableFromData) {
  IntVariable coins;
  EXPECT_TRUE(CallMethod(coins, "Add", Value(30)));
  EXPECT_TRUE(CallMethod(coins, "Add", Value(20)));
  EXPECT_EQ(coins.GetValue(), 50);
  EXPECT_TRUE(CallMethod(coins, "SetValue", Value(3)));
  EXPECT_TRUE(CallMethod(coins, "Set", Value(4)));
  EXPECT_EQ(coins.GetValue(), 4);
  // A known method with an argument of the wrong type throws; a name the type does not have, such
  // as Add on a bool below, only returns false.
  EXPECT_THROW(CallMethod(coins, "Add", Value(std::string("x"))), CallError);

  BoolVariable sound;
  EXPECT_TRUE(CallMethod(sound, "Toggle"));
  EXPECT_TRUE(sound.GetValue());
  EXPECT_TRUE(CallMethod(sound, "Toggle"));
  EXPECT_FALSE(sound.GetValue());
  EXPECT_FALSE(CallMethod(sound, "Add", Value(1)));

  SpriteVariable skin;
  EXPECT_TRUE(CallMethod(skin, "Set", Value(std::string("cat_face"))));
  EXPECT_EQ(skin.ToText(), "cat_face");
  EXPECT_NE(TypeRegistry::Find("FloatVariable"), nullptr);
  EXPECT_TRUE(TypeRegistry::Find("SpriteVariable")->CanCreate());
  // The base has to be registered too, as the result of Find is dereferenced here; it is only its
  // creation that is refused.
  EXPECT_FALSE(TypeRegistry::Find("ObservableVariableBase")->CanCreate());
}

TEST_F(VariableMisc, TextFollowsTheCulture) {
  // The comma becomes the decimal separator, so 2.5 reads 2,5, while the integer and bool texts
  // stay the same.
  CultureScope comma(",");
  FloatVariable f;
  f.Set(2.5f);
  EXPECT_EQ(f.ToText(), "2,5");
  IntVariable i;
  i.Set(-3);
  EXPECT_EQ(i.ToText(), "-3");
  BoolVariable b;
  b.Set(true);
  EXPECT_EQ(b.ToText(), "True");
}

TEST_F(VariableMisc, AStoredValueOfAnotherTypeKeepsTheDataValue) {
  StoredSettings::Get().SaveString("Coins", "many");
  IntVariable coins;
  coins.SetName("Coins");
  coins.persist = true;
  coins.Set(5);                                       // overwrites the text with 5 ...
  StoredSettings::Get().SaveString("Coins", "many");  // ... so put it back
  IntVariable restored;
  restored.SetName("Coins");
  restored.persist = true;
  // Capturing starts after the setup, so the one warning counted comes from OnLoaded. The variable
  // was never set, hence the 0 it keeps.
  LogCapture log;
  restored.OnLoaded();
  EXPECT_EQ(restored.GetValue(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("\"Coins\""));
}

TEST_F(VariableMisc, DataSetsValueAndPersistAndStoredValuesWin) {
  // Stored before the assets load, because loading is what applies stored values. Coins is 3 in
  // the data and 50 in the store, so it ends at 50; Title is stored as well but does not persist,
  // so the data's text stays.
  StoredSettings::Get().SaveInt("Coins", 50);
  StoredSettings::Get().SaveString("Title", "saved");
  AssetDatabase db;
  DataLoader::LoadAssetsText(R"({"assets": [
      {"name": "Coins", "type": "IntVariable", "fields": {"value": 3, "persist": true}},
      {"name": "Level", "type": "IntVariable", "fields": {"value": 4, "persist": true}},
      {"name": "Title", "type": "StringVariable", "fields": {"value": "data"}},
      {"name": "Volume", "type": "FloatVariable", "fields": {"value": 0.5}},
      {"name": "Sound", "type": "BoolVariable", "fields": {"value": true}},
      {"name": "Skin", "type": "SpriteVariable", "fields": {"value": "cat"}}]})",
                             "vars.json", db);
  EXPECT_EQ(db.Get<IntVariable>("Coins")->GetValue(), 50);  // stored value replaces the data's
  EXPECT_EQ(db.Get<IntVariable>("Level")->GetValue(), 4);   // nothing stored yet
  EXPECT_EQ(db.Get<StringVariable>("Title")->GetValue(), "data");  // does not persist
  EXPECT_EQ(db.Get<FloatVariable>("Volume")->GetValue(), 0.5f);
  EXPECT_TRUE(db.Get<BoolVariable>("Sound")->GetValue());
  EXPECT_EQ(db.Get<SpriteVariable>("Skin")->GetValue(), "cat");
  EXPECT_FALSE(StoredSettings::Get().HasKey("Level")) << "loading alone stores nothing";
}

TEST_F(VariableMisc, UnsubscribedListenersHearNothing) {
  IntVariable v;
  int a = 0, b = 0;
  // The id stands for this one subscription; removing it leaves the other listener, which hears
  // both sets.
  int ida = v.Subscribe([&] { ++a; });
  v.Subscribe([&] { ++b; });
  v.Set(1);
  v.Unsubscribe(ida);
  v.Set(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

}  // namespace
}  // namespace ink
