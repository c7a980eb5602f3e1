#pragma once
// A fresh world per test with the signal registry and visible popups emptied.

#include "engine/ui/popup.h"
#include "engine/ui/ui_signal.h"
#include "support/world_fixture.h"

namespace ink::test {

class UITest : public WorldTest {
 protected:
  void SetUp() override {
    UISignalStream::ResetAll();
    WorldTest::SetUp();
  }
  void TearDown() override {
    WorldTest::TearDown();
    UISignalStream::ResetAll();
  }
};

}  // namespace ink::test
