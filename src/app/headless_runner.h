#pragma once
// A headless run of one level: loads the game's data and main scene with the level counter set
// to the level, plays a stroke file as pointer input for a number of frames at a fixed frame
// time, and writes what happened as a JSON report: the signals sent, what each simulated service
// received with its frame, the game-state changes with their frame, the log lines and the final
// values of the registry variables. The SDK runs its own plug-ins on the simulated services
// configured by the data's services/, on a simulated clock; saves go to a fresh folder (unless
// one is given) and the random source is seeded, so the same level with the same stroke and
// data gives the same report on every run.

#include <string>

#include "app/options.h"

namespace ink {
class AssetDatabase;
}

namespace inkguard {

/// The report's path that sends it to standard output (the outcome line goes to standard error).
inline constexpr const char* kReportToStandardOutput = "-";

struct LevelRunSettings {
  std::string dataDir;
  std::string saveDir;  // empty: a fresh temporary folder, removed afterwards
  std::string scene = "Main";
  int level = 1;
  std::string stroke;  // a pointer script; empty: no input
  long long frames = 600;
  std::string report;      // where the report goes; empty: nowhere; "-": standard output
  std::string screenshot;  // write one frame as a PNG when set
  long long screenshotFrame = -1;
};

/// Runs the level, writes the report where asked and prints the outcome line; returns the exit
/// code (0 on success). Bad data and a bad stroke file throw DataError naming the file and the
/// place; a save folder that cannot be made throws SaveFolderError.
int RunLevelHeadless(const LevelRunSettings& settings);
/// The level run that the command line asks for.
LevelRunSettings LevelRunFrom(const Options& opt);
/// Sets the level counter "CurrentLevel" before the scene loads; throws DataError without it.
void SetLevelCounter(ink::AssetDatabase& db, int level);

}  // namespace inkguard
