// What the executable's command line does with a level outside a headless run, a save folder it
// cannot use, and where a headless level run's outcome line and report go.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/support/game_process.h"
#include "support/case_name.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test::GameExit;
using test::RunGameProcess;

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::FreshCaseFolder("inkguard-cmdline"); }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> LevelOne() const {
    return {"--headless",
            "--level",
            "1",
            "--frames",
            "600",
            "--stroke",
            test::kGameData + "/solutions/level_01.json",
            "--save-dir",
            (dir / "saves").string()};
  }
  fs::path dir;
};

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n') + 1);
}

// The window's PLAY started the level and stored it in settings.json over the player's own.
TEST_F(CommandLineTest, ALevelWithoutHeadlessIsRefusedAndNothingIsStored) {
  GameExit r = RunGameProcess(
      {"--level", "3", "--frames", "2", "--save-dir", (dir / "saves").string()}, dir);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(FirstLine(r.errors), "inkguard: --level needs --headless\n");
  EXPECT_FALSE(fs::exists(dir / "saves"));
}

// Where --save-dir points, relative to the case's folder: what is put there first, and the
// reason the one line gives.
struct BadSaveFolder {
  const char* name;
  const char* saveDir;
  bool levelRun;
  const char* why;
};
void PrintTo(const BadSaveFolder& c, std::ostream* os) {
  *os << c.name;
}

class BadSaveFolderTest : public CommandLineTest,
                          public ::testing::WithParamInterface<BadSaveFolder> {};

// Both used to end with the library's raw text and exit 1.
TEST_P(BadSaveFolderTest, IsOneLineNamingItAndWhy) {
  const BadSaveFolder& c = GetParam();
  std::ofstream(dir / "savefile") << "not a folder";
  std::string folder = (dir / c.saveDir).string();
  std::vector<std::string> args = {"--headless", "--frames", "2", "--save-dir", folder};
  if (c.levelRun) args.insert(args.end(), {"--level", "1"});
  GameExit r = RunGameProcess(args, dir);
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.errors, "inkguard: cannot use the save folder " + folder + ": " + c.why + "\n");
}

const BadSaveFolder kBadSaveFolders[] = {
    {"AFileInTheScene", "savefile", false, "it is not a folder"},
    {"UnderAFileInTheScene", "savefile/saves", false, "Not a directory"},
    {"AFileInALevelRun", "savefile", true, "it is not a folder"},
    {"UnderAFileInALevelRun", "savefile/saves", true, "Not a directory"},
};
INSTANTIATE_TEST_SUITE_P(Folders, BadSaveFolderTest, ::testing::ValuesIn(kBadSaveFolders),
                         ::test::ByName{});

// The run printed the whole report and then the outcome line on standard output.
TEST_F(CommandLineTest, ALevelRunWithoutAReportPrintsTheOutcomeLineAlone) {
  GameExit r = RunGameProcess(LevelOne(), dir);
  ASSERT_EQ(r.code, 0) << r.errors;
  EXPECT_EQ(r.output, "level 1: won at frame 380 with 3 stars\n");
}

TEST_F(CommandLineTest, AReportToStandardOutputIsTheJsonAloneAndTheOutcomeGoesToErrors) {
  std::vector<std::string> args = LevelOne();
  args.insert(args.end(), {"--report", "-"});
  GameExit r = RunGameProcess(args, dir);
  ASSERT_EQ(r.code, 0) << r.errors;
  Json report = Json::parse(r.output, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << r.output.substr(0, 200);
  EXPECT_EQ(report["level"], 1);
  EXPECT_NE(r.errors.find("level 1: won at frame 380 with 3 stars\n"), std::string::npos);
}

}  // namespace
}  // namespace ink
