#pragma once
// The command line of inkguard.

#include <string>

namespace inkguard {

struct Options {
  std::string dataDir = INKGUARD_DATA_DIR;
  std::string saveDir;        // where saves and logs go; the user's data folder when empty
  std::string scene = "Main";
  bool headless = false;
  long long frames = -1;      // -1: until the window closes
  bool help = false;
};

/// Fills `opt` from argv; false with `error` set on an unknown option or a missing value.
bool ParseOptions(int argc, char** argv, Options& opt, std::string& error);
std::string Usage();

}  // namespace inkguard
