// The one reset that every test starts from: whatever a test left in the engine's process-wide
// state, the next one sees it as a fresh process has it.

#include "support/engine_statics.h"

#include <gtest/gtest.h>

#include "engine/canvas/localization.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"
#include "engine/ui/ui_signal.h"

namespace ink::test {
namespace {

TEST(EngineStatics, TheResetPutsBackEverythingATestChanged) {
  // Both paths are read before anything changes, because the checks at the end compare against
  // these values and not against literals. The other checks use constants or expect empty lists.
  const std::string freshSaves = SaveStore::Default().Path();
  const std::string freshSettings = StoredSettings::Get().Path();
  Localization::LoadText(R"({"language": "fr", "strings": {"Hi": "Salut"}})", "fr.json");
  Localization::SetLanguage("fr");
  // The returned stream is dropped; the call is here for what it leaves behind in All, which must
  // be empty after the reset.
  UISignalStream::Get("Gameplay", "OnWin");
  Sprite::folder = "/elsewhere/sprites";
  Screen::width = 10;
  Screen::height = 20;
  InputState held;
  held.pointerHeld = true;
  Input::SetState(held);
  SaveStore::SetDefaultPath("/elsewhere/save.json");
  StoredSettings::SetPath("/elsewhere/settings.json");

  ResetEngineStatics();

  EXPECT_TRUE(Localization::Languages().empty());
  EXPECT_TRUE(UISignalStream::All().empty());
  EXPECT_EQ(Sprite::folder, "data/sprites");
  EXPECT_EQ(Screen::width, Screen::kDefaultWidth);
  EXPECT_EQ(Screen::height, Screen::kDefaultHeight);
  EXPECT_FALSE(Input::PointerHeld());
  EXPECT_EQ(SaveStore::Default().Path(), freshSaves);
  EXPECT_EQ(StoredSettings::Get().Path(), freshSettings);
}

// At namespace scope so that a lambda without captures can reach it, and so that it outlives the
// test if the callback is still held afterwards.
int added = 0;

TEST(EngineStatics, AResetAddedByAHigherLayerRunsWithIt) {
  AddStaticsReset([] { ++added; });
  // Read after the callback is added, so only a run during the reset itself counts towards the one
  // expected.
  int before = added;
  ResetEngineStatics();
  EXPECT_EQ(added, before + 1);
}

}  // namespace
}  // namespace ink::test
