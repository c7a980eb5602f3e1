// The files a headless level run touches, attacked the way a clumsy or hostile user would: what
// stands where the report goes keeps its kind, a damaged save never stops the run or its report,
// and the run's own save folder cannot be guessed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/support/game_process.h"

namespace ink {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using test::GameExit;
using test::kGameBinary;
using test::kGameData;
using test::ReadText;
using test::RunGameProcess;

class HeadlessFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kGameBinary)) << "build the inkguard target first: " << kGameBinary;
    dir = test::FreshCaseFolder("inkguard-files");
  }
  void TearDown() override { fs::remove_all(dir); }

  /// A short run of level 1 whose report goes to `report`.
  GameExit ShortRun(const fs::path& report) {
    return RunGameProcess({"--headless", "--level", "1", "--frames", "10", "--report",
                           report.string(), "--save-dir", (dir / "saves").string()},
                          dir);
  }
  fs::path dir;
};

/// What stands where --report points, and how to read back what the run wrote there.
struct ReportTarget {
  const char* name;
  /// Puts it in place; returns false when this machine cannot have one (the case is skipped).
  std::function<bool(const fs::path& at, const fs::path& dir)> make;
  fs::file_type kind;  // what must stand there after the run
  bool readable;       // whether the report can be read back from `at` afterwards
};
void PrintTo(const ReportTarget& t, std::ostream* os) {
  *os << t.name;
}

const ReportTarget kTargets[] = {
    {"Nothing", [](const fs::path&, const fs::path&) { return true; }, fs::file_type::regular,
     true},
    {"ARegularFile",
     [](const fs::path& at, const fs::path&) {
       std::ofstream(at) << "an old report";
       return true;
     },
     fs::file_type::regular, true},
    {"ALinkToAFile",
     [](const fs::path& at, const fs::path& dir) {
       std::ofstream(dir / "real.json") << "an old report";
       fs::create_symlink(dir / "real.json", at);
       return true;
     },
     fs::file_type::symlink, true},
    {"APipe", [](const fs::path& at, const fs::path&) { return ::mkfifo(at.c_str(), 0600) == 0; },
     fs::file_type::fifo, false},
    // A null device of our own in the test's folder, never the system's /dev/null.
    {"ANullDevice",
     [](const fs::path& at, const fs::path&) {
       if (::mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) return false;
       int fd = ::open(at.c_str(), O_WRONLY);  // a file system mounted nodev refuses it
       if (fd < 0) return false;
       ::close(fd);
       return true;
     },
     fs::file_type::character, false},
};

class ReportTargetTest : public HeadlessFilesTest,
                         public ::testing::WithParamInterface<ReportTarget> {};

// Writing aside and renaming used to replace a device, a pipe or a link with a regular file.
TEST_P(ReportTargetTest, KeepsItsKindAndReceivesTheReport) {
  fs::path at = dir / "report.json";
  if (!GetParam().make(at, dir)) GTEST_SKIP() << "cannot make " << GetParam().name << " here";
  std::string piped;
  int keeper = -1, reader = -1;
  std::thread drain;
  if (GetParam().kind == fs::file_type::fifo) {
    // Our own writing end keeps the pipe open, so that the reader waits for the game's text.
    reader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
    keeper = ::open(at.c_str(), O_WRONLY);
    ASSERT_TRUE(reader >= 0 && keeper >= 0);
    ::fcntl(reader, F_SETFL, 0);
    drain = std::thread([&] {
      char buf[4096];
      ssize_t n;
      while ((n = ::read(reader, buf, sizeof buf)) > 0) piped.append(buf, n);
    });
  }
  GameExit r = ShortRun(at);
  if (drain.joinable()) {
    ::close(keeper);
    drain.join();
    ::close(reader);
  }
  ASSERT_EQ(r.code, 0) << r.errors;
  EXPECT_EQ(fs::symlink_status(at).type(), GetParam().kind);
  std::string text = GetParam().readable ? ReadText(at) : piped;
  if (GetParam().readable || GetParam().kind == fs::file_type::fifo) {
    Json report = Json::parse(text, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << text.substr(0, 200);
    EXPECT_EQ(report["level"], 1);
  }
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().string().find(".part"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Report, ReportTargetTest, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeadlessFilesTest, AFolderWhereTheReportGoesIsOneClearError) {
  fs::path at = dir / "report.json";
  fs::create_directory(at);
  GameExit r = ShortRun(at);
  EXPECT_EQ(r.code, 1);
  std::string last = "inkguard: cannot write the report " + at.string() + ": it is a folder\n";
  ASSERT_GE(r.errors.size(), last.size()) << r.errors;
  EXPECT_EQ(r.errors.substr(r.errors.size() - last.size()), last) << r.errors;
  EXPECT_TRUE(fs::is_directory(at));
}

/// A save file the player's device damaged: the run goes on, and its report is whole.
struct DamagedSave {
  const char* name;
  std::function<void(const fs::path& save)> damage;
  const char* logged;  // a part of the store's one error line
};
void PrintTo(const DamagedSave& d, std::ostream* os) {
  *os << d.name;
}

const DamagedSave kDamaged[] = {
    // The parser's message quotes the bytes, which are no UTF-8: the report's writer threw.
    {"BytesThatAreNotUtf8",
     [](const fs::path& save) { std::ofstream(save) << "{\"a\": \"\xFF\xFE\"}"; },
     "cannot be parsed ($.a: not valid JSON (parse error"},
    // Valid JSON that used to load and then crash the first save (the level's win).
    {"ValuesNested100000Deep",
     [](const fs::path& save) {
       std::ofstream(save) << "{\"a\": " << std::string(100000, '[') << std::string(100000, ']')
                           << "}";
     },
     ": nesting deeper than 256 levels); kept it as "},
    {"AFolder",
     [](const fs::path& save) {
       fs::create_directory(save);
       std::ofstream(save / "inside.txt") << "kept";
     },
     " is a folder, not a save file; kept it as "},
};

class DamagedSaveTest : public HeadlessFilesTest,
                        public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, IsKeptAsideWithOneLineAndTheLevelIsWonAndSaved) {
  fs::path saves = dir / "saves";
  fs::create_directories(saves);
  fs::path save = saves / "save.json";
  GetParam().damage(save);
  fs::path copy = dir / "original";
  fs::copy(save, copy, fs::copy_options::recursive);
  fs::path report = dir / "report.json";
  GameExit r = RunGameProcess(
      {"--headless", "--level", "1", "--stroke", kGameData + "/solutions/level_01.json", "--frames",
       "480", "--report", report.string(), "--save-dir", saves.string()},
      dir);
  ASSERT_EQ(r.code, 0) << r.errors.substr(0, 400);
  Json rep = Json::parse(ReadText(report));
  int storeLines = 0;
  for (const Json& line : rep["logs"]) {
    std::string text = line["text"];
    if (text.rfind("SaveStore:", 0) != 0) continue;
    ++storeLines;
    EXPECT_NE(text.find(GetParam().logged), std::string::npos) << text.substr(0, 300);
  }
  EXPECT_EQ(storeLines, 1);
  EXPECT_EQ(rep["states"].back()["state"], "Win");
  // Kept aside whole, and the win saved into a fresh file.
  fs::path aside = saves / "save.json.corrupt-1";
  if (fs::is_directory(copy)) {
    EXPECT_EQ(ReadText(aside / "inside.txt"), "kept");
  } else {
    EXPECT_EQ(ReadText(aside), ReadText(copy));
  }
  ASSERT_TRUE(fs::is_regular_file(save));
  EXPECT_TRUE(Json::parse(ReadText(save), nullptr, false).is_object());
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveTest, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// Without --save-dir the run used /tmp/inkguard-run-<pid>, removing whatever stood there first.
TEST_F(HeadlessFilesTest, ARunWithoutASaveFolderMakesOneNobodyCouldGuess) {
  fs::path tmp = dir / "tmp";
  fs::create_directories(tmp);
  GameExit r = RunGameProcess(
      {"--headless", "--level", "1", "--frames", "10", "--report", (dir / "r.json").string()}, dir,
      [&] {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        std::ofstream(tmp / ("inkguard-run-" + std::to_string(::getpid()))) << "not the game's";
      });
  ASSERT_EQ(r.code, 0) << r.errors;
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(tmp)) left.push_back(e.path().filename());
  ASSERT_EQ(left.size(), 1u) << "the run's own folder is removed afterwards";
  EXPECT_EQ(ReadText(tmp / left[0]), "not the game's");
}

}  // namespace
}  // namespace ink
