// Text templates: the filling rules, re-filling on variable changes, localized templates.

#include "framework/text_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/culture.h"
#include "engine/data/data_loader.h"
#include "framework/text_from_scriptable.h"
#include "framework/text_localized.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class TextTemplateTest : public test::WorldTest {
 protected:
  void TearDown() override {
    WorldTest::TearDown();
    // The languages and strings are static, so without this they would leak into the next test.
    Localization::Reset();
  }
  template <class V, class T>
  V* Var(const std::string& name, T value) {
    // The database takes ownership of the variable and the returned pointer only refers to it. The
    // name is set before the add, and scene data can later look the variable up by it.
    auto v = std::make_unique<V>();
    v->SetName(name);
    v->SetValue(value);
    return static_cast<V*>(db.Add(std::move(v)));
  }
  /// An inactive object with a text, so the template is set up before its creation hook.
  template <class C>
  C* Make(SceneObject*& o) {
    o = world->CreateObject("Label");
    // While the object is inactive the creation hook waits. The caller fills in the template and
    // its sources, then activates the object, and that makes the first fill.
    o->SetActive(false);
    o->AddComponent<CanvasText>();
    return o->AddComponent<C>();
  }
  static std::string Shown(SceneObject* o) { return o->GetComponent<CanvasText>()->GetText(); }
};

// In each source pair the first number is the placeholder it fills and the second is the value, so
// {0, 4} replaces "{0}" with 4.
struct FillCase {
  std::string label;
  std::string text;
  std::vector<std::pair<int, int>> ints;
  std::vector<std::pair<int, std::string>> strings;
  std::vector<std::pair<int, float>> floats;
  int floatDecimal = 2;
  int intIncrement = 0;
  std::string separator = ".";
  std::string expected;
};

void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.label << " \"" << c.text << "\"";
}

// The parameter comes in through the interface class because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class FillRules : public TextTemplateTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillRules, FillsPlaceholdersIntegersThenTextsThenFloats) {
  const FillCase& c = GetParam();
  // The separator must stay in force until the activation below, where the numbers are formatted.
  CultureScope culture(c.separator);
  SceneObject* o = nullptr;
  auto* t = Make<TextFromScriptable>(o);
  // One counter serves all three kinds of source, so no two variables in the database share a
  // name.
  int n = 0;
  for (auto [k, v] : c.ints)
    t->intVariables.push_back({k, Var<IntVariable>("i" + std::to_string(n++), v)});
  for (auto& [k, v] : c.strings)
    t->stringVariables.push_back({k, Var<StringVariable>("s" + std::to_string(n++), v)});
  for (auto [k, v] : c.floats)
    t->floatVariables.push_back({k, Var<FloatVariable>("f" + std::to_string(n++), v)});
  t->floatDecimal = c.floatDecimal;
  t->intIncrement = c.intIncrement;
  t->text = c.text;
  o->SetActive(true);
  EXPECT_EQ(Shown(o), c.expected);
}

// The order of the passes decides two cases. With integer 5 and text "x" both on key 0, the
// integer takes the placeholder and the text finds none. In "[{0}]" the text puts in "{1}", which
// the later float pass turns into 1.5. An increment is added only when positive: 4 with 1 shows 5,
// 4 with -3 stays 4. Negative decimals count as zero. Keys must match exactly, so "{ 0}" and
// "{00}" stay as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillRules,
    ::testing::Values(
        FillCase{"increment", "Level {0}", {{0, 4}}, {}, {}, 2, 1, ".", "Level 5"},
        FillCase{"noIncrement", "Level {0}", {{0, 4}}, {}, {}, 2, 0, ".", "Level 4"},
        FillCase{"negativeIncrementIgnored", "Level {0}", {{0, 4}}, {}, {}, 2, -3, ".", "Level 4"},
        FillCase{"incrementOnZero", "{0}", {{0, 0}}, {}, {}, 2, 2, ".", "2"},
        FillCase{"negativeInteger", "{0}", {{0, -12}}, {}, {}, 2, 0, ".", "-12"},
        FillCase{"noGroupSeparators", "{0}", {{0, 1234567}}, {}, {}, 2, 0, ",", "1234567"},
        FillCase{"intAndFloat", "{0}/{1}", {{0, 7}}, {}, {{1, 2.5f}}, 2, 0, ".", "7/2.50"},
        FillCase{"commaCulture", "{0}/{1}", {{0, 7}}, {}, {{1, 2.5f}}, 2, 0, ",", "7/2,50"},
        FillCase{"zeroDecimals", "{0}", {}, {}, {{0, 2.25f}}, 0, 0, ".", "2"},
        FillCase{"negativeDecimalsAsZero", "{0}", {}, {}, {{0, 7.f}}, -1, 0, ".", "7"},
        FillCase{"everyOccurrence", "{0} {0}", {{0, 3}}, {}, {}, 2, 0, ".", "3 3"},
        FillCase{"textInsertsAPlaceholderForFloats",
                 "[{0}]",
                 {},
                 {{0, "{1}"}},
                 {{1, 1.5f}},
                 1,
                 0,
                 ".",
                 "[1.5]"},
        FillCase{"integersComeBeforeTexts", "{0}", {{0, 5}}, {{0, "x"}}, {}, 2, 0, ".", "5"},
        FillCase{"emptyTextRemoves", "a{0}b", {}, {{0, ""}}, {}, 2, 0, ".", "ab"},
        FillCase{"unknownKeyStays", "{9}", {{0, 1}}, {}, {}, 2, 0, ".", "{9}"},
        FillCase{"caseAndSpacingMatter", "{ 0}{00}", {{0, 1}}, {}, {}, 2, 0, ".", "{ 0}{00}"},
        FillCase{"noPlaceholders", "Coins", {{0, 1}}, {}, {}, 2, 0, ".", "Coins"},
        FillCase{"empty", "", {{0, 1}}, {}, {}, 2, 0, ".", ""}),
    [](const auto& info) { return info.param.label; });

TEST_F(TextTemplateTest, AnyChangeRefillsEveryPlaceholderFromCurrentValues) {
  SceneObject* o = nullptr;
  auto* t = Make<TextFromScriptable>(o);
  auto* a = Var<IntVariable>("A", 1);
  auto* b = Var<StringVariable>("B", std::string("x"));
  t->intVariables = {{0, a}};
  t->stringVariables = {{1, b}};
  t->text = "{0}-{1}";
  o->SetActive(true);
  EXPECT_EQ(Shown(o), "1-x");
  // Each change starts again from the template and not from the shown text, whose placeholders are
  // already gone. The integer is therefore filled in again although only the text variable
  // changed.
  b->SetValue("y");
  EXPECT_EQ(Shown(o), "1-y");
  a->SetValue(2);
  EXPECT_EQ(Shown(o), "2-y");
  // Setting the current value raises nothing, so nothing re-applies.
  o->GetComponent<CanvasText>()->SetText("by hand");
  a->SetValue(2);
  EXPECT_EQ(Shown(o), "by hand");
}

TEST_F(TextTemplateTest, ADestroyedTemplateIsNoLongerUpdated) {
  auto* a = Var<IntVariable>("A", 1);
  SceneObject* gone = nullptr;
  SceneObject* kept = nullptr;
  // Both labels listen to the same variable, and the loop runs over the addresses of the pointers
  // so that Make can set them. The kept label is the control: it proves that the change was
  // announced.
  for (SceneObject** o : {&gone, &kept}) {
    auto* t = Make<TextFromScriptable>(*o);
    t->intVariables = {{0, a}};
    t->text = "{0}";
    (*o)->SetActive(true);
  }
  // The template goes, its object and text stay: a change must no longer reach that text.
  world->Destroy(gone->GetComponent<TextFromScriptable>());
  // The component is removed only when a frame runs, so the variable must not change before this.
  Frames(1);
  ASSERT_EQ(gone->GetComponent<TextFromScriptable>(), nullptr);
  a->SetValue(5);
  EXPECT_EQ(Shown(gone), "1");
  EXPECT_EQ(Shown(kept), "5") << "the variable did announce the change";
}

class LocalizedTemplateTest : public TextTemplateTest {
 protected:
  void SetUp() override {
    TextTemplateTest::SetUp();
    Localization::Reset();
    Localization::LoadText(R"({"language": "en", "strings": {"coins": "Coins {0}"}})", "en.json");
    Localization::LoadText(R"({"language": "pt", "strings": {"coins": "Moedas {0}"}})", "pt.json");
    // The language must be chosen after its file is loaded, since a language without strings is
    // refused.
    Localization::SetLanguage("en");
  }
};

TEST_F(LocalizedTemplateTest, ALanguageChangeReappliesTheTemplate) {
  SceneObject* o = nullptr;
  auto* t = Make<TextLocalized>(o);
  auto* coins = Var<IntVariable>("Coins", 40);
  t->intVariables = {{0, coins}};
  t->m_StringReference.key = "coins";
  o->SetActive(true);
  EXPECT_EQ(Shown(o), "Coins 40");
  ASSERT_TRUE(Localization::SetLanguage("pt"));
  // The variable did not change here; the language switch alone fetched the Portuguese template
  // and filled it with the current 40.
  EXPECT_EQ(Shown(o), "Moedas 40");
  coins->SetValue(90);
  EXPECT_EQ(Shown(o), "Moedas 90") << "a variable change fills the localized template";
  // An unknown language returns false and leaves the current one in place.
  EXPECT_FALSE(Localization::SetLanguage("xx"));
  EXPECT_EQ(Localization::CurrentLanguage(), "pt");
}

TEST_F(LocalizedTemplateTest, UpdateTextHoldsOnlyUntilTheNextReapplication) {
  SceneObject* o = nullptr;
  auto* t = Make<TextLocalized>(o);
  auto* coins = Var<IntVariable>("Coins", 40);
  t->intVariables = {{0, coins}};
  t->m_StringReference.key = "coins";
  o->SetActive(true);
  int before = Localization::SubscriberCount();
  // The function is applied to the filled text, "Coins 40", and is not kept. The next variable
  // change fills the localized template afresh, which brings the normal case back.
  t->UpdateText([](const std::string& s) {
    std::string u = s;
    std::transform(u.begin(), u.end(), u.begin(),
                   [](unsigned char ch) { return std::toupper(ch); });
    return u;
  });
  EXPECT_EQ(Shown(o), "COINS 40");
  EXPECT_EQ(Localization::SubscriberCount(), before + 1) << "each localized apply subscribes again";
  coins->SetValue(41);
  EXPECT_EQ(Shown(o), "Coins 41");
}

TEST_F(LocalizedTemplateTest, AMissingKeyShowsTheKeyAndWarnsOnce) {
  SceneObject* o = nullptr;
  auto* t = Make<TextLocalized>(o);
  t->m_StringReference.key = "nowhere";
  o->SetActive(true);
  EXPECT_EQ(Shown(o), "nowhere");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(TextTemplateTest, ReadsItsSourcesFromSceneData) {
  // Scene data names its variable by text, so the variable must be in the database before the
  // scene is built.
  Var<IntVariable>("Coins", 120);
  DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Balance", "components": [
      {"type": "CanvasText"},
      {"type": "TextFromScriptable", "text": "Coins: {0}", "intIncrement": 0,
       "intVariables": [{"key": 0, "variable": "Coins"}]}]}]})",
                             "scene.json");
  EXPECT_EQ(Shown(world->FindByPath("/Balance")), "Coins: 120");
}

TEST_F(TextTemplateTest, ASourceWithoutAVariableIsBadData) {
  Var<BoolVariable>("Flag", true);
  // The first case leaves the variable out, the second names one of the wrong type. Either text is
  // spliced in right after the key, and the brackets added behind it close the source, component,
  // object and scene.
  for (const char* variable : {"", R"(, "variable": "Flag")"}) {
    std::string scene = std::string(R"({"objects": [{"name": "Balance", "components": [
        {"type": "CanvasText"}, {"type": "TextFromScriptable", "text": "{0}",
         "intVariables": [{"key": 0)") +
                        variable + "}]}]}]}";
    try {
      DataLoader::BuildSceneText(*world, scene, "scene.json");
      // ADD_FAILURE records the problem and goes on, so the second case still runs; FAIL would
      // leave the test.
      ADD_FAILURE() << "accepted " << variable;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("scene.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("intVariables[0].variable"), std::string::npos)
          << e.what();
    }
  }
}

TEST(LocalizationFiles, BadLanguageFilesNameTheFileAndPlace) {
  EXPECT_THROW(Localization::LoadText("[1]", "a.json"), DataError);
  try {
    Localization::LoadText(R"({"language": "en", "strings": {"k": 3}})", "b.json");
    FAIL();
  } catch (const DataError& e) {
    // The whole message is compared: file, then the path inside it, then the reason.
    EXPECT_STREQ(e.what(), "b.json: strings.k: expected a text");
  }
  // This test has no fixture to clear the static language data, so it does so itself.
  Localization::Reset();
}

}  // namespace
}  // namespace ink
