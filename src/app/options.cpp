/*
 * Turns the command line into an Options value and supplies the help text. ParseOptions walks argv
 * left to right and writes straight into the caller's Options, so fields set before a failing
 * argument keep their new values. Rules that involve more than one option are checked after the
 * loop, which lets the options come in any order. INKGUARD_RENDERER is consulted last, and only
 * when no --renderer was given.
 */
#include "app/options.h"

#include <cstdlib>
#include <string_view>

namespace inkguard {

std::string Usage() {
  return "usage: inkguard [options]\n"
         "  --data DIR       read scenes, assets and templates from DIR (default: the game's)\n"
         "  --save-dir DIR   keep saves and event logs in DIR (default: ~/.local/share/inkguard)\n"
         "  --scene NAME     start with data/scenes/NAME.json (default: Main)\n"
         "  --headless       run without a window\n"
         "  --frames K       run K frames, then exit\n"
         "  --screenshot F   write what a frame shows as the PNG file F\n"
         "  --at-frame K     the frame --screenshot writes (default: the last one run)\n"
         "  --stroke FILE    feed the pointer from a script of timed samples (JSON)\n"
         "  --level N        with --headless (refused without it): play level N, print\n"
         "                   one line with the outcome\n"
         "  --report FILE    write the level run's report (JSON) to FILE; - sends it to\n"
         "                   standard output (the outcome line then goes to standard error)\n"
         "  --test-scene     show the platform's test scene\n"
         "  --renderer R     a window draws with R: auto (the GPU when the machine has a\n"
         "                   hardware one), software or gpu (default: $INKGUARD_RENDERER,\n"
         "                   else auto); --screenshot always draws in software\n"
         "  --help           show this text\n";
}

namespace {
// Accepts a whole decimal number from 0 up. strtoll leaves end at the first character it did not
// use, so "12x" is refused because end points at the x. out is written only on success.
bool ReadCount(const char* text, long long& out) {
  char* end = nullptr;
  long long v = std::strtoll(text, &end, 10);
  if (!end || *end || v < 0) return false;
  out = v;
  return true;
}
}  // namespace

bool ParseOptions(int argc, char** argv, Options& opt, std::string& error) {
  bool drawingGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it as an
    // option. Whatever comes next is taken, even with leading dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return error = std::string(a) + " needs a value", false;
      out = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      opt.help = true;
    } else if (a == "--headless") {
      opt.headless = true;
    } else if (a == "--data") {
      if (!value(opt.dataDir)) return false;
    } else if (a == "--save-dir") {
      if (!value(opt.saveDir)) return false;
    } else if (a == "--scene") {
      if (!value(opt.scene)) return false;
    } else if (a == "--frames") {
      std::string v;
      if (!value(v)) return false;
      if (!ReadCount(v.c_str(), opt.frames)) return error = "--frames needs a count", false;
    } else if (a == "--screenshot") {
      if (!value(opt.screenshot)) return false;
    } else if (a == "--at-frame") {
      std::string v;
      if (!value(v)) return false;
      // ReadCount lets 0 through, but frames count from 1 here, hence the second test.
      if (!ReadCount(v.c_str(), opt.atFrame) || opt.atFrame < 1)
        return error = "--at-frame needs a frame number from 1", false;
    } else if (a == "--level") {
      std::string v;
      long long n = 0;
      if (!value(v)) return false;
      // The upper bound is tested while n is still a long long, so the cast to int below cannot
      // lose anything.
      if (!ReadCount(v.c_str(), n) || n < 1 || n > 1000000)
        return error = "--level needs a level number from 1", false;
      opt.level = static_cast<int>(n);
    } else if (a == "--report") {
      if (!value(opt.report)) return false;
    } else if (a == "--stroke") {
      if (!value(opt.stroke)) return false;
    } else if (a == "--renderer") {
      std::string v;
      if (!value(v)) return false;
      if (!ink::ParseDrawingChoice(v, opt.drawing))
        return error = "--renderer needs auto, software or gpu", false;
      drawingGiven = true;
    } else if (a == "--test-scene") {
      opt.testScene = true;
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  // A level in the window would start on PLAY and be stored as the player's own progress.
  if (opt.level > 0 && !opt.headless) return error = "--level needs --headless", false;
  // -1 means until the window closes, and a headless run has no window, so it gets 600 frames
  // instead. An explicit --frames 0 is not negative and stays 0.
  if (opt.headless && opt.frames < 0) opt.frames = 600;
  const char* env = std::getenv("INKGUARD_RENDERER");
  // An unset or empty variable leaves the choice as it was. After --renderer the variable is not
  // even parsed, so a bad value in it cannot fail the run.
  if (!drawingGiven && env && *env && !ink::ParseDrawingChoice(env, opt.drawing))
    return error = "INKGUARD_RENDERER needs auto, software or gpu", false;
  return true;
}

}  // namespace inkguard
