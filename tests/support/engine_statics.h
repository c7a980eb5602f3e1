#pragma once
// One reset for the process-wide state the engine keeps: every test starts from it and leaves
// nothing behind for the next one, whichever fixture it uses (a listener calls it before each
// test is made and after it is gone). A layer above the engine adds its own state with
// AddStaticsReset.

namespace ink::test {

/// Puts the localization tables, the signal streams, the sprite folder, the screen size, the
/// pointer and key state and the save paths back as a fresh process has them, then runs every
/// reset added by a higher layer.
void ResetEngineStatics();
/// Runs `reset` with every ResetEngineStatics from now on.
void AddStaticsReset(void (*reset)());

}  // namespace ink::test
