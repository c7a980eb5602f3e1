// Choosing the language from a control: cycling, refusing unknown codes, and keeping the
// choice for the next run.

#include "engine/canvas/language_switch.h"

#include <gtest/gtest.h>

#include "engine/canvas/localization.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// Each case starts with three empty languages loaded, en current and the settings path inside the
// temporary folder. The cases act through a LanguageSwitch component and read the result back from
// Localization, whose state is static and so has to be set again before each case.
class LanguageSwitchTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    StoredSettings::SetPath((tempDir / "settings.json").string());
    for (const char* code : {"en", "fr", "pt"})
      Localization::LoadText(std::string(R"({"language": ")") + code + R"(", "strings": {}})",
                             std::string(code) + ".json");
    Localization::SetLanguage("en");
  }
  LanguageSwitch* Make() { return world->CreateObject("Switch")->AddComponent<LanguageSwitch>(); }
};

TEST_F(LanguageSwitchTest, NextCyclesThroughTheLanguagesInCodeOrder) {
  LanguageSwitch* s = Make();
  std::vector<std::string> seen;
  // Four steps over three languages make the walk wrap: from en to fr, pt, en and fr again.
  for (int i = 0; i < 4; ++i) {
    s->Next();
    seen.push_back(Localization::CurrentLanguage());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"fr", "pt", "en", "fr"}));
  s->Set("xx");
  EXPECT_EQ(Localization::CurrentLanguage(), "fr");
}

TEST_F(LanguageSwitchTest, TheChoiceIsRestoredWhenTheNextSwitchIsCreated) {
  Make()->Set("pt");
  Localization::SetLanguage("en");  // as a fresh run starts
  StoredSettings::Get().Reload();
  // Nothing calls Set or Next on this second switch, so creating it is what has to turn en back
  // into pt.
  Make();
  EXPECT_EQ(Localization::CurrentLanguage(), "pt");
}

}  // namespace
}  // namespace ink
