// The command line: what each option sets, and the one line for each kind of bad option.

#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace inkguard {
namespace {

/// Parses `args` (without the program's name) with INKGUARD_RENDERER unset.
bool Parse(std::vector<std::string> args, Options& opt, std::string& error) {
  ::unsetenv("INKGUARD_RENDERER");
  // ParseOptions takes a main-style argument list, so the program's name goes in first. The
  // insertion must come before the pointers are collected, because it can move the strings.
  args.insert(args.begin(), "inkguard");
  std::vector<char*> argv;
  // The pointers refer into `args`, the by-value copy, which lives until ParseOptions returns. No
  // null pointer ends the list, so the count passed along is its only bound.
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), opt, error);
}

TEST(Options, EveryOptionSetsItsField) {
  Options opt;
  std::string error;
  // `--level` is accepted here because `--headless` is in the same list; alone it is refused, as
  // the LevelInAWindow case shows.
  ASSERT_TRUE(Parse({"--data",  "d",          "--save-dir", "s",        "--scene",
                     "Level",   "--headless", "--frames",   "12",       "--screenshot",
                     "f.png",   "--at-frame", "3",          "--stroke", "st.json",
                     "--level", "7",          "--report",   "r.json",   "--renderer",
                     "software"},
                    opt, error))
      << error;
  EXPECT_EQ(opt.dataDir, "d");
  EXPECT_EQ(opt.saveDir, "s");
  EXPECT_EQ(opt.scene, "Level");
  EXPECT_TRUE(opt.headless);
  EXPECT_EQ(opt.frames, 12);
  EXPECT_EQ(opt.screenshot, "f.png");
  EXPECT_EQ(opt.atFrame, 3);
  EXPECT_EQ(opt.stroke, "st.json");
  EXPECT_EQ(opt.level, 7);
  EXPECT_EQ(opt.report, "r.json");
  EXPECT_EQ(opt.drawing, ink::DrawingChoice::Software);
  EXPECT_FALSE(opt.help);
}

TEST(Options, AHeadlessRunWithoutACountRunsSixHundredFrames) {
  Options headless, window;
  std::string error;
  ASSERT_TRUE(Parse({"--headless"}, headless, error));
  ASSERT_TRUE(Parse({}, window, error));
  EXPECT_EQ(headless.frames, 600);
  EXPECT_EQ(window.frames, -1);  // until the window closes
}

// One refused command line: `args` leaves out the program's name, which Parse adds, and `error` is
// the whole message, compared exactly rather than searched for a part.
struct BadLine {
  const char* name;
  std::vector<std::string> args;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.name;
}

class BadOptionTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadOptionTest, IsRefusedWithOneLine) {
  Options opt;
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, opt, error));
  EXPECT_EQ(error, GetParam().error);
}

// Each row breaks one rule. The two rows with a level out of range also pass `--headless`, so the
// message can only be about the number, while LevelInAWindow uses the valid level 3 to single out
// the absent `--headless`.
const BadLine kBad[] = {
    {"Unknown", {"--fly"}, "unknown option --fly"},
    {"MissingValue", {"--data"}, "--data needs a value"},
    {"NegativeFrames", {"--frames", "-1"}, "--frames needs a count"},
    {"WordForFrames", {"--frames", "ten"}, "--frames needs a count"},
    {"FrameZero", {"--at-frame", "0"}, "--at-frame needs a frame number from 1"},
    {"LevelZero", {"--headless", "--level", "0"}, "--level needs a level number from 1"},
    {"HugeLevel", {"--headless", "--level", "1000001"}, "--level needs a level number from 1"},
    {"LevelInAWindow", {"--level", "3"}, "--level needs --headless"},
    {"UnknownRenderer", {"--renderer", "vulkan"}, "--renderer needs auto, software or gpu"},
};
INSTANTIATE_TEST_SUITE_P(Lines, BadOptionTest, ::testing::ValuesIn(kBad), ::test::ByName{});

// Calls ParseOptions directly, since Parse would unset the variable under test.
TEST(Options, TheRendererComesFromTheEnvironmentUnlessGiven) {
  Options fromEnv, given, bad;
  std::string error;
  char* argv[] = {const_cast<char*>("inkguard"), const_cast<char*>("--renderer"),
                  const_cast<char*>("software")};
  ::setenv("INKGUARD_RENDERER", "gpu", 1);
  // A count of 1 hides the option from the parser, leaving the environment's gpu; the count of 3
  // below reveals `--renderer software`, which wins over it.
  ASSERT_TRUE(ParseOptions(1, argv, fromEnv, error)) << error;
  ASSERT_TRUE(ParseOptions(3, argv, given, error)) << error;
  ::setenv("INKGUARD_RENDERER", "vulkan", 1);
  EXPECT_FALSE(ParseOptions(1, argv, bad, error));
  ::unsetenv("INKGUARD_RENDERER");
  EXPECT_EQ(fromEnv.drawing, ink::DrawingChoice::Gpu);
  EXPECT_EQ(given.drawing, ink::DrawingChoice::Software);
  // The message names the variable, not `--renderer`, so the user knows which setting to change.
  EXPECT_EQ(error, "INKGUARD_RENDERER needs auto, software or gpu");
}

}  // namespace
}  // namespace inkguard
