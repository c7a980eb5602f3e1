#pragma once
// A fresh world per test with the signal registry and visible popups emptied.

#include "engine/ui/popup.h"
#include "engine/ui/ui_signal.h"
#include "support/world_fixture.h"

namespace ink::test {

// The world's fixture empties the signal registry around each test.
class UITest : public WorldTest {};

}  // namespace ink::test
