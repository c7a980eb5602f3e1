/*
 * Puts the engine's shared state back to its defaults around each test: a googletest listener,
 * appended during static initialization, calls the reset at both ends, and the reset finishes with
 * the functions added from outside.
 */
#include "support/engine_statics.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/localization.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"
#include "engine/ui/ui_signal.h"

namespace ink::test {
namespace {

std::vector<void (*)()>& AddedResets() {
  // Built on the first call, so a static initializer in another source file can add its reset
  // whatever order the files initialize in.
  static std::vector<void (*)()> resets;
  return resets;
}

class StaticsResetter : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetEngineStatics(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetEngineStatics(); }
};

// Registered before main runs, so no test of the binary starts without it.
const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new StaticsResetter);
  return true;
}();

}  // namespace

void ResetEngineStatics() {
  Localization::Reset();
  UISignalStream::ResetAll();
  Sprite::folder = "data/sprites";
  Screen::width = Screen::kDefaultWidth;
  Screen::height = Screen::kDefaultHeight;
  Input::Reset();
  SaveStore::SetDefaultPath("");
  StoredSettings::SetPath("");
  // Runs them in the order added; one added twice runs twice, as nothing compares or removes
  // entries.
  for (void (*reset)() : AddedResets()) reset();
}

void AddStaticsReset(void (*reset)()) {
  AddedResets().push_back(reset);
}

}  // namespace ink::test
