// The gated logger: colour tags, the level mask from AppConfig, the development-build gate and
// forced lines.

#include "framework/app_logs.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/type_info.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class AppLogsTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Ownership moves into db, so config and logs are borrowed pointers, usable only while db
    // holds the assets. Add hands back the base type, hence the casts.
    auto c = std::make_unique<AppConfig>();
    c->SetName("AppConfig");
    config = static_cast<AppConfig*>(db.Add(std::move(c)));
    auto l = std::make_unique<AppLogs>();
    l->SetName("Logs");
    logs = static_cast<AppLogs*>(db.Add(std::move(l)));
  }
  // The object is inactive while the component is added and filled, so that the DataGetter becomes
  // active with its list already in place.
  void Registry(std::vector<Asset*> getters) {
    SceneObject* o = world->CreateObject("Registry");
    o->SetActive(false);
    o->AddComponent<DataGetter>()->IGetters = std::move(getters);
    o->SetActive(true);
  }
  /// The one line written since the last call, if any.
  std::optional<LogLine> Written() {
    auto lines = log.Lines();
    // Emptied on each call, so the next one sees only what was written in between.
    log.Clear();
    if (lines.empty()) return std::nullopt;
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. With
    // several lines the test fails, but the last one is still returned.
    EXPECT_EQ(lines.size(), 1u);
    return lines.back();
  }

  AppConfig* config = nullptr;
  AppLogs* logs = nullptr;
};

struct GateCase {
  const char* name;
  // One bit per level: 4 lets errors alone through, 3 info and warnings, 7 all three and 0 none.
  int mask;
  bool developmentBuild;
  std::function<void(AppLogs&)> write;
  std::optional<LogLevel> level;  // none: nothing is written
  const char* text;
};

// googletest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}

class AppLogsGate : public AppLogsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AppLogsGate, WritesTheDecoratedLineOrNothing) {
  const GateCase& c = GetParam();
  config->logType = c.mask;
  world->isDevelopmentBuild = c.developmentBuild;
  Registry({config, logs});
  // Drops whatever the setup wrote, since Written accepts no more than one line.
  log.Clear();
  c.write(*logs);
  std::optional<LogLine> line = Written();
  if (!c.level) {
    // The message is evaluated only when the check fails, which is just when line holds a value,
    // so an empty optional is not dereferenced.
    EXPECT_FALSE(line.has_value()) << line->text;
    return;
  }
  // ASSERT, because the checks after it dereference the line.
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->level, *c.level);
  EXPECT_EQ(line->text, c.text);
}

// Calls by name, as data does. The check matters most for cases that expect silence: a misspelt
// method returns false and fails here instead of passing as a line held back.
void Bound(AppLogs& logs, const char* method, const char* message) {
  ASSERT_TRUE(CallMethod(logs, method, Value(std::string(message))));
}

// A plain line has to pass both gates, the development build and its level's bit: mask 3 lacks bit
// 4, so Error is held even in a development build. A forced line passes both, as shown by the
// cases with mask 0 and a release build.
const GateCase kGates[] = {
    {"InfoIsCyan", 7, true, [](AppLogs&) { AppLogs::Info("ready"); }, LogLevel::Info,
     "<color=cyan>ready</color>"},
    {"WarningIsYellow", 7, true, [](AppLogs&) { AppLogs::Warning("low"); }, LogLevel::Warning,
     "<color=yellow>low</color>"},
    {"ErrorIsRed", 7, true, [](AppLogs&) { AppLogs::Error("bad"); }, LogLevel::Error,
     "<color=red>bad</color>"},
    {"BoundInfo", 7, true, [](AppLogs& l) { Bound(l, "Info", "ready"); }, LogLevel::Info,
     "<color=cyan>ready</color>"},
    {"ReleaseBuildHoldsBack", 7, false, [](AppLogs&) { AppLogs::Error("x"); }, std::nullopt, ""},
    {"ReleaseBuildBoundHoldsBack", 7, false, [](AppLogs& l) { Bound(l, "Warning", "x"); },
     std::nullopt, ""},
    {"ReleaseBuildForced", 7, false, [](AppLogs& l) { Bound(l, "ErrorForce", "x"); },
     LogLevel::Error, "<color=red>x</color>"},
    {"ErrorOnlyHoldsWarnings", 4, true, [](AppLogs&) { AppLogs::Warning("w"); }, std::nullopt, ""},
    {"ErrorOnlyLetsErrors", 4, true, [](AppLogs& l) { Bound(l, "Error", "e"); }, LogLevel::Error,
     "<color=red>e</color>"},
    {"InfoAndWarningHoldErrors", 3, true, [](AppLogs&) { AppLogs::Error("e"); }, std::nullopt, ""},
    {"InfoAndWarningLetInfo", 3, true, [](AppLogs&) { AppLogs::Info("i"); }, LogLevel::Info,
     "<color=cyan>i</color>"},
    {"InfoAndWarningLetWarnings", 3, true, [](AppLogs&) { AppLogs::Warning("w"); },
     LogLevel::Warning, "<color=yellow>w</color>"},
    {"NoneHoldsAll", 0, true, [](AppLogs&) { AppLogs::Info("i"); }, std::nullopt, ""},
    {"NoneStillForces", 0, true, [](AppLogs& l) { Bound(l, "WarningForce", "w"); },
     LogLevel::Warning, "<color=yellow>w</color>"},
    {"StaticForceIsTheForcedOperation", 0, false, [](AppLogs&) { AppLogs::Info("i", true); },
     LogLevel::Info, "<color=cyan>i</color>"},
    {"InfoForce", 0, false, [](AppLogs& l) { l.InfoForce("i"); }, LogLevel::Info,
     "<color=cyan>i</color>"},
    {"EmptyMessageGivesBareTags", 7, true, [](AppLogs&) { AppLogs::Warning(""); },
     LogLevel::Warning, "<color=yellow></color>"},
    {"AbsentMessageGivesBareTags", 7, true,
     [](AppLogs& l) { ASSERT_TRUE(CallMethod(l, "Error", Value{})); }, LogLevel::Error,
     "<color=red></color>"},
};

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AppLogsGate, ::testing::ValuesIn(kGates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppLogsTest, TheMaskIsReadAfreshOnEveryLine) {
  Registry({config});
  log.Clear();
  AppLogs::Info("a");
  EXPECT_TRUE(Written().has_value());
  // Changed on the live config without building a new registry, so a mask remembered from the
  // first line would let b through.
  config->logType = static_cast<int>(AppLogType::Error);
  AppLogs::Info("b");
  EXPECT_FALSE(Written().has_value());
  config->logType = static_cast<int>(AppLogType::Info) | static_cast<int>(AppLogType::Error);
  AppLogs::Info("c");
  EXPECT_EQ(Written()->text, "<color=cyan>c</color>");
}

TEST_F(AppLogsTest, WithoutAConfigTheRegistryWarnsAndEveryLevelPasses) {
  Registry({});
  log.Clear();
  AppLogs::Error("e");
  // Read directly and not through Written, which would fail on two lines. The missing config is
  // reported before the message itself.
  auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Singleton AppConfig not found");
  EXPECT_EQ(lines[1].text, "<color=red>e</color>");
}

TEST_F(AppLogsTest, WithoutARegistryOneIsCreated) {
  // Nothing has called Registry here, so the logger's own search for its config has to bring the
  // DataGetter into being.
  AppLogs::Info("i");
  EXPECT_NE(world->FindByPath("/DataGetter_AutoCreated"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Info, "<color=cyan>i</color>"));
}

TEST_F(AppLogsTest, ABoundCallWithANumberIsRefused) {
  Registry({config});
  // A number is not turned into text. An empty Value, by contrast, is accepted as an empty
  // message, as the AbsentMessage case shows.
  EXPECT_THROW(CallMethod(*logs, "Info", Value(3)), CallError);
}

}  // namespace
}  // namespace ink
