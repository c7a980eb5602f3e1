// Headless runs of the shipped levels through the game's executable: every level's solution
// stroke wins it with at least one star, a useless stroke loses every level that has bees, the
// same run gives the same report twice, and bad input ends in one clear error.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/support/game_process.h"
#include "engine/core/string_hash.h"
#include "support/case_name.h"
#include "support/interstitial_cases.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string& kData = ink::test::kGameData;
const std::string& kGame = ink::test::kGameBinary;
using ink::test::ReadText;

struct RunResult {
  int exitCode = -1;
  std::string errors;  // what the game wrote to its standard error
  Json report;
};

/// Runs the game with `args` (no shell), its standard error kept in `dir`.
RunResult RunGame(const std::vector<std::string>& args, const fs::path& dir) {
  ink::test::GameExit e = ink::test::RunGameProcess(args, dir);
  return {e.code, std::move(e.errors), {}};
}

/// Level numbers and template names of the shipped level assets.
struct ShippedLevel {
  int number = 0;
  std::string content;  // the LevelTemplate's name
};

void PrintTo(const ShippedLevel& c, std::ostream* os) {
  *os << "level " << c.number << " (" << c.content << ")";
}
std::vector<ShippedLevel> ShippedLevels() {
  std::vector<ShippedLevel> out;
  for (const auto& entry : fs::directory_iterator(kData + "/assets")) {
    if (entry.path().extension() != ".json") continue;
    Json j = Json::parse(ReadText(entry.path()), nullptr, false);
    if (!j.is_object() || !j.contains("assets")) continue;
    for (const Json& a : j["assets"])
      if (a.value("type", "") == "Level")
        out.push_back({a["fields"].value("number", 0), a["fields"].value("LevelTemplate", "")});
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.number < b.number; });
  return out;
}

std::string TwoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

/// Frames enough for the stroke, the countdown and the end screen after it.
long long FramesToPlay(const fs::path& stroke) {
  Json script = Json::parse(ReadText(stroke));
  const Json& samples = script.is_array() ? script : script["samples"];
  double last = samples.empty() ? 0 : samples.back().value("t", 0.0);
  return static_cast<long long>(std::ceil((last + 7.0) * 60));
}

fs::path SolutionOf(int level) {
  return kData + "/solutions/level_" + TwoDigits(level) + ".json";
}

class LevelRunTest : public ::testing::TestWithParam<ShippedLevel> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kGame)) << "build the inkguard target first: " << kGame;
    dir = fs::temp_directory_path() / ("inkguard-levelrun-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(GetParam().number));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  /// Plays the level with a stroke file long enough for the stroke and the whole countdown.
  RunResult Play(const fs::path& stroke, const std::string& name) {
    long long frames = FramesToPlay(stroke);
    fs::path report = dir / (name + ".json");
    RunResult r = RunGame({"--headless", "--level", std::to_string(GetParam().number), "--stroke",
                           stroke.string(), "--frames", std::to_string(frames), "--report",
                           report.string(), "--save-dir", (dir / (name + "-save")).string()},
                          dir);
    if (r.exitCode == 0) r.report = Json::parse(ReadText(report));
    return r;
  }
  static std::vector<std::string> States(const Json& report) {
    std::vector<std::string> out;
    for (const Json& s : report["states"]) out.push_back(s["state"]);
    return out;
  }
  bool HasBees() const {
    fs::path content = kData + "/templates/levels/" + GetParam().content + ".json";
    return ReadText(content).find("\"template\": \"bee\"") != std::string::npos;
  }
  fs::path dir;
};

TEST_P(LevelRunTest, TheSolutionStrokeWinsWithAtLeastOneStar) {
  fs::path solution = kData + "/solutions/level_" + TwoDigits(GetParam().number) + ".json";
  ASSERT_TRUE(fs::exists(solution)) << solution;
  RunResult r = Play(solution, "solution");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::string> states = States(r.report);
  EXPECT_NE(std::find(states.begin(), states.end(), "Win"), states.end()) << r.report["states"];
  EXPECT_EQ(std::find(states.begin(), states.end(), "Loose"), states.end()) << r.report["states"];
  EXPECT_GE(r.report["variables"]["GameStars"].get<int>(), 1);
  EXPECT_EQ(r.report["variables"]["GameCountdown"].get<int>(), 0);
}

// A short stroke on the ground in the far corner blocks nothing: the bees reach a character.
TEST_P(LevelRunTest, AUselessStrokeLosesALevelWithBees) {
  if (!HasBees()) GTEST_SKIP() << "level " << GetParam().number << " has no bees";
  fs::path stroke = dir / "useless.json";
  std::ofstream(stroke) << R"({"space": "world", "samples": [
    {"t": 0.5, "x": 2.45, "y": 4.7, "down": true}, {"t": 0.55, "x": 2.6, "y": 4.7},
    {"t": 0.6, "x": 2.7, "y": 4.7}, {"t": 0.65, "down": false}]})";
  RunResult r = Play(stroke, "useless");
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::vector<std::string> states = States(r.report);
  EXPECT_NE(std::find(states.begin(), states.end(), "Loose"), states.end()) << r.report["states"];
  EXPECT_EQ(std::find(states.begin(), states.end(), "Win"), states.end());
}

std::string LevelName(const ::testing::TestParamInfo<ShippedLevel>& info) {
  return "Level" + TwoDigits(info.param.number);
}
INSTANTIATE_TEST_SUITE_P(Shipped, LevelRunTest, ::testing::ValuesIn(ShippedLevels()), LevelName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelRunTest);

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kGame)) << "build the inkguard target first: " << kGame;
    dir = ink::test::FreshCaseFolder("inkguard-gamerun");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

/// A copy of the game's data under `dir`, for a test to change.
fs::path DataCopy(const fs::path& dir) {
  fs::path copy = dir / "data";
  fs::remove_all(copy);
  fs::copy(kData, copy, fs::copy_options::recursive);
  return copy;
}

/// Sets how long the remote-services start-up's dependency check takes in the data copy.
void SetStartUpDelay(const fs::path& data, int delayMs) {
  fs::path file = data / "services/services.json";
  Json settings = Json::parse(ReadText(file));
  settings["firebaseApp"]["delayMs"] = delayMs;
  std::ofstream(file, std::ios::trunc) << settings.dump(2);
}

/// Whether the run asked for an interstitial: the ads service showed one, or the game was told
/// that none was ready.
bool InterstitialAsked(const Json& report) {
  for (const Json& c : report["services"])
    if (c["service"] == "Ads" && c["call"] == "Show" && c["args"][0][1] == "Interstitial")
      return true;
  return report["logs"].dump().find("Interstitial ad is not ready yet.") != std::string::npos;
}

struct RepeatCase {
  int level;
  int startUpDelayMs;  // 0: as shipped
};
void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << "level " << c.level << ", start-up delay " << c.startUpDelayMs;
}
class RepeatRunTest : public GameRunTest, public ::testing::WithParamInterface<RepeatCase> {};

// Level 1 is the plainest; the last level has every bee, both fans and their wind; a start-up
// that ends while the level is played brings the services' answers in mid-run.
TEST_P(RepeatRunTest, TheSameLevelAndStrokeGiveTheSameReport) {
  const RepeatCase& c = GetParam();
  fs::path stroke = SolutionOf(c.level);
  ASSERT_TRUE(fs::exists(stroke)) << stroke;
  fs::path data = kData;
  if (c.startUpDelayMs > 0) {
    data = DataCopy(dir);
    SetStartUpDelay(data, c.startUpDelayMs);
  }
  std::string reports[2];
  for (int i = 0; i < 2; ++i) {
    fs::path report = dir / ("report" + std::to_string(i) + ".json");
    RunResult r =
        RunGame({"--headless", "--data", data.string(), "--level", std::to_string(c.level),
                 "--stroke", stroke.string(), "--frames", "480", "--report", report.string()},
                dir);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    reports[i] = ReadText(report);
  }
  EXPECT_FALSE(reports[0].empty());
  EXPECT_EQ(reports[0], reports[1]);
  Json report = Json::parse(reports[0]);
  EXPECT_NE(report["logs"].dump().find("[Firebase] - Initialize 8"), std::string::npos)
      << "the start-up ends within the run";
  EXPECT_FALSE(report["services"].empty());
}
INSTANTIATE_TEST_SUITE_P(Levels, RepeatRunTest,
                         ::testing::Values(RepeatCase{1, 0}, RepeatCase{20, 0},
                                           RepeatCase{7, 2500}),
                         [](const auto& info) {
                           return "Level" + TwoDigits(info.param.level) +
                                  (info.param.startUpDelayMs ? "DelayedStartUp" : "");
                         });

// The end-of-level rule reads the remote values that the data's services hand out.
class RemoteRuleRunTest : public GameRunTest,
                          public ::testing::WithParamInterface<::test::InterstitialCase> {};

TEST_P(RemoteRuleRunTest, TheEndOfLevelInterstitialFollowsTheRemoteValues) {
  const ::test::InterstitialCase& c = GetParam();
  fs::path data = DataCopy(dir);
  std::ofstream(data / "services/remote_config.json", std::ios::trunc)
      << Json{{"start_ads_level", c.startAdsLevel}, {"ads_each_x_levels", c.adsEachXLevels}};
  if (c.lateStartUp) SetStartUpDelay(data, 60000);  // as shipped, it ends well before the level
  fs::path stroke = SolutionOf(c.level), report = dir / "report.json";
  RunResult r = RunGame({"--headless", "--data", data.string(), "--level", std::to_string(c.level),
                         "--stroke", stroke.string(), "--frames",
                         std::to_string(FramesToPlay(stroke)), "--report", report.string()},
                        dir);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  Json rep = Json::parse(ReadText(report));
  ASSERT_NE(rep["signals"].dump().find("OnShowEndGame"), std::string::npos) << "the level ended";
  EXPECT_EQ(InterstitialAsked(rep), c.asked);
}
INSTANTIATE_TEST_SUITE_P(Cases, RemoteRuleRunTest, ::testing::ValuesIn(::test::kInterstitialCases),
                         ::test::ByName{});

// A damaged save must not stop the game: what is sound loads, the rest is reported.
TEST_F(GameRunTest, ADamagedSaveIsReportedAndTheLevelStillPlays) {
  fs::path saves = dir / "saves";
  fs::create_directories(saves);
  std::string group = "UISelectGroup" + std::to_string(ink::StableStringHash("SkinGroup"));
  std::ofstream(saves / "save.json")
      << "{\"" << group << R"(": {"SkinCat": "broken", "SkinFrog": 2, "SkinBear": 9},
                                            "Level1": "three"})";
  fs::path report = dir / "report.json";
  RunResult r =
      RunGame({"--headless", "--level", "1", "--stroke", kData + "/solutions/level_01.json",
               "--frames", "480", "--report", report.string(), "--save-dir", saves.string()},
              dir);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  Json rep = Json::parse(ReadText(report));
  std::string logs = rep["logs"].dump();
  EXPECT_NE(logs.find("SkinCat"), std::string::npos) << logs;
  EXPECT_NE(logs.find("item SkinBear holds 9"), std::string::npos) << logs;
  std::vector<std::string> states;
  for (const Json& s : rep["states"]) states.push_back(s["state"]);
  EXPECT_EQ(states.back(), "Win");
}

TEST_F(GameRunTest, AStrokeFileThatIsNotAListOfSamplesIsOneClearError) {
  fs::path stroke = dir / "stroke.json";
  std::ofstream(stroke) << R"({"space": "world", "samples": [{"t": "soon", "x": 1, "y": 2}]})";
  RunResult r = RunGame({"--headless", "--level", "1", "--stroke", stroke.string(), "--frames",
                         "10", "--report", (dir / "r.json").string()},
                        dir);
  EXPECT_EQ(r.exitCode, 3) << r.errors;
  EXPECT_NE(r.errors.find(stroke.string()), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("samples[0]"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(dir / "r.json"));
}

/// A copy of the game's data whose services' settings are `settings`.
fs::path DataWithServices(const fs::path& dir, const std::string& settings) {
  fs::path copy = dir / "data";
  fs::copy(kData, copy, fs::copy_options::recursive);
  std::ofstream(copy / "services/services.json", std::ios::trunc) << settings;
  return copy;
}

// With no delay the fetch ends within the run; its failure is the services', not the game's.
TEST_F(GameRunTest, AFetchFileThatIsAFolderFailsTheFetchWithOneLineAndTheGameRunsOn) {
  fs::path data = DataWithServices(dir, R"({"firebaseApp": {"delayMs": 0},
      "remoteConfig": {"fetchFile": "values", "delayMs": 0}})");
  fs::create_directories(data / "services/values");
  RunResult r = RunGame({"--headless", "--data", data.string(), "--frames", "30", "--save-dir",
                         (dir / "saves").string()},
                        dir);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::string line = (data / "services/values").string() + ": cannot be read";
  size_t at = r.errors.find(line);
  ASSERT_NE(at, std::string::npos) << r.errors;
  EXPECT_EQ(r.errors.find(line, at + 1), std::string::npos) << "one line: " << r.errors;
  EXPECT_NE(r.errors.find("[Firebase] - Initialize 8"), std::string::npos) << r.errors;
}

TEST_F(GameRunTest, AServicesFileThatIsAFolderIsOneLineNamingIt) {
  fs::path data = DataWithServices(dir, "{}");
  fs::remove(data / "services/services.json");
  fs::create_directories(data / "services/services.json");
  RunResult r = RunGame({"--headless", "--data", data.string(), "--frames", "5", "--save-dir",
                         (dir / "saves").string()},
                        dir);
  EXPECT_EQ(r.exitCode, 3) << r.errors;
  EXPECT_EQ(r.errors, "inkguard: bad data: " + (data / "services/services.json").string() +
                          ": is a folder; expected a settings file (JSON)\n");
}

/// A copy of the game's data in which one text of one file is replaced.
fs::path DataWith(const fs::path& dir, const std::string& file, const std::string& from,
                  const std::string& to) {
  fs::path copy = dir / "data";
  fs::copy(kData, copy, fs::copy_options::recursive);
  std::string text = ReadText(copy / file);
  size_t at = text.find(from);
  if (at == std::string::npos) return {};
  text.replace(at, from.size(), to);
  std::ofstream(copy / file, std::ios::trunc) << text;
  return copy;
}

struct BadDataCase {
  const char* name;
  const char* file;
  const char* from;
  const char* to;
  const char* expected;  // a part of the error message besides the file
};

void PrintTo(const BadDataCase& c, std::ostream* os) {
  *os << c.name;
}
class BadDataTest : public GameRunTest, public ::testing::WithParamInterface<BadDataCase> {};

TEST_P(BadDataTest, BadDataNamesTheFileAndThePlaceWithoutCrashing) {
  const BadDataCase& c = GetParam();
  fs::path data = DataWith(dir, c.file, c.from, c.to);
  ASSERT_FALSE(data.empty()) << c.file << " no longer holds " << c.from;
  RunResult r = RunGame({"--headless", "--data", data.string(), "--level", "1", "--frames", "5",
                         "--report", (dir / "r.json").string()},
                        dir);
  EXPECT_EQ(r.exitCode, 3) << r.errors;
  EXPECT_NE(r.errors.find(fs::path(c.file).filename().string()), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find(c.expected), std::string::npos) << r.errors;
}
INSTANTIATE_TEST_SUITE_P(
    Cases, BadDataTest,
    ::testing::Values(
        BadDataCase{"MissingTemplate", "scenes/Main.json", "\"lineDrawerTemplate\": \"drawer\"",
                    "\"lineDrawerTemplate\": \"no_such_drawer\"", "lineDrawerTemplate"},
        BadDataCase{"UnknownComponent", "templates/character.json", "\"type\": \"GamePlayerSkin\"",
                    "\"type\": \"GamePlayerSkinn\"", "GamePlayerSkinn"},
        BadDataCase{"UnknownSkinState", "assets/skins.json", "\"uniqueStates\": [\"selected\"]",
                    "\"uniqueStates\": [\"chosen\"]", "uniqueStates"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
