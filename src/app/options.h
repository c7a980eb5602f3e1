#pragma once
// The command line of inkguard.

#include <string>

#include "engine/platform/gpu_probe.h"

namespace inkguard {

struct Options {
  std::string dataDir = INKGUARD_DATA_DIR;
  std::string saveDir;  // where saves and logs go; the user's data folder when empty
  std::string scene = "Main";
  bool headless = false;
  long long frames = -1;   // -1: until the window closes
  std::string screenshot;  // write frame `atFrame` as this PNG file
  long long atFrame = -1;  // 1-based; -1: the last frame run (frame 60 without --frames)
  std::string stroke;      // a pointer script fed as input (engine/input/pointer_script.h)
  bool testScene = false;  // show the platform's test scene instead of data/scenes
  int level = 0;           // with --headless: play this level and report (0: no level run)
  std::string report;      // where a level run writes its JSON report ("-": standard output)
  /// What a window draws with: --renderer, else INKGUARD_RENDERER, else auto.
  ink::DrawingChoice drawing = ink::DrawingChoice::Auto;
  bool help = false;
};

/// Fills `opt` from argv; false with `error` set on an unknown option or a missing value.
bool ParseOptions(int argc, char** argv, Options& opt, std::string& error);
std::string Usage();

}  // namespace inkguard
