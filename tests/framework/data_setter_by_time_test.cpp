// Timed setters: catch-up on the local date since the last run, the period loop in game time,
// the save keys, the checks, and what a failing setter takes down with it.

#include "framework/data_setter_by_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/culture.h"
#include "engine/data/data_loader.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// Loads DataSetterByTime assets from JSON and runs them under a fake clock set to kNow, so the gap
// since the last run is exact. A test stores a last-run date or leaves it out, builds the asset,
// and calls Load, which makes up for the periods missed; Run then advances game time for the
// waiting loops. The two times are separate: catch-up and stored dates follow the fake clock,
// waiting follows world frames. Results are read from the variable Hits, the save store and the
// log.
const DateTime kNow = DateTime::FromParts(2026, 12, 27, 12, 0, 0);

class DataSetterTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SaveStore::SetDefaultPath("");
    StoredSettings::SetPath("");
    clock = std::make_unique<FakeClockScope>(kNow);
  }
  void TearDown() override {
    clock.reset();
    WorldTest::TearDown();
  }

  /// Loads a "Timers" asset with the given setters (a JSON list) beside `variables` (asset
  /// records), plus an IntVariable "Hits" that setters can count on.
  DataSetterByTime* Make(const std::string& setters, const std::string& variables = "") {
    // The pieces are joined as plain text, so a non-empty `variables` must end in its own comma,
    // as kFlag does, or the JSON will not parse.
    std::string text =
        R"({"assets": [{"name": "Hits", "type": "IntVariable"},)" + variables +
        R"({"name": "Timers", "type": "DataSetterByTime", "fields": {"dataSetters": )" + setters +
        "}}]}";
    DataLoader::LoadAssetsText(text, "timers.json", db);
    return db.Get<DataSetterByTime>("Timers");
  }
  int Hits() const { return db.Get<IntVariable>("Hits")->GetValue(); }
  // Must run before Load, which reads this date to work out the gap and then replaces it with the
  // current one.
  static void StoreLastDate(DateTime d) {
    SaveStore::Default().SaveString("DataSetterByTime", Clock::ToText(d));
  }
  static std::string StoredDate() {
    return SaveStore::Default().LoadString("DataSetterByTime", "");
  }
  /// One frame of `seconds` of game time.
  void Run(double seconds) { world->Frame(static_cast<float>(seconds)); }

  std::unique_ptr<FakeClockScope> clock;
};

// A setter that raises at every check (a false bool against true), counted in "Hits".
std::string AlwaysRaising(const std::string& unit, int value) {
  // Relies on the Flag record from kFlag. The event adds to Hits and leaves Flag false, so the
  // condition holds again at the next check and Hits equals the number of checks made.
  return R"({"timeType": ")" + unit + R"(", "timeValue": )" + std::to_string(value) +
         R"(, "Type": "Bool", "_boolVariable": "Flag", "_boolValue": true,
            "onChanged": [{"asset": "Hits", "method": "Add", "arg": 1}]})";
}
// A JSON list of the given records.
std::string List(std::initializer_list<std::string> records) {
  // The text starts with the bracket, so a length above 1 means a record is already in and a comma
  // is due.
  std::string out = "[";
  for (const std::string& r : records) {
    if (out.size() > 1) out += ",";
    out += r;
  }
  out += "]";
  return out;
}

const char* kFlag = R"({"name": "Flag", "type": "BoolVariable"},)";

// Times are in whole seconds, except the gap itself. firstCheckAfter is the period minus the
// remainder: a gap of 8110 s with a period of 1800 s gives 4 checks at once, a remainder of 910,
// and the next check after 890.
struct CatchUpCase {
  const char* name;
  const char* unit;
  int value;
  double secondsSinceLastRun;  // negative: the stored date lies ahead
  int checksAtOnce;
  long long remainder;
  long long firstCheckAfter;
  long long period;
};

void PrintTo(const CatchUpCase& c, std::ostream* os) {
  *os << c.name;
}

class DataSetterCatchUp : public DataSetterTest,
                          public ::testing::WithParamInterface<CatchUpCase> {};

TEST_P(DataSetterCatchUp, MakesUpForWholePeriodsThenCompletesThePartOne) {
  const CatchUpCase& c = GetParam();
  // A negative gap turns into a positive shift here, which puts the stored date ahead of kNow.
  StoreLastDate(kNow.AddSeconds(-c.secondsSinceLastRun));
  DataSetterByTime* timers = Make(List({AlwaysRaising(c.unit, c.value)}), kFlag);
  timers->Load();
  EXPECT_EQ(Hits(), c.checksAtOnce);
  std::string key = timers->dataSetters[0].easeKey();
  // The fallback 12345 matches none of the expected remainders, so a key that was never stored
  // cannot pass for a remainder of 0.
  EXPECT_EQ(SaveStore::Default().LoadInt(key, 12345), c.remainder);

  // Each wait is split into one frame that stops a second short and one that completes it, which
  // pins the check to the exact second. Where firstCheckAfter is 1, this frame lasts zero seconds
  // and must not check.
  Run(static_cast<double>(c.firstCheckAfter - 1));
  EXPECT_EQ(Hits(), c.checksAtOnce) << "checked before the first period was complete";
  Run(1);
  EXPECT_EQ(Hits(), c.checksAtOnce + 1);
  Run(static_cast<double>(c.period - 1));
  EXPECT_EQ(Hits(), c.checksAtOnce + 1);
  Run(1);
  EXPECT_EQ(Hits(), c.checksAtOnce + 2);
}

// Fractions of a second are cut off before dividing: 59.9 counts as 59, so one second is left.
// Division goes toward zero, so a date ahead gives a negative remainder and a longer wait, with no
// checks at once: -150 by 60 leaves -30, and the first check comes after 60 + 30 = 90 seconds, not
// after 150.
const CatchUpCase kCatchUps[] = {
    {"HalfHourAfterTwoHoursFifteen", "ByMinutes", 30, 2 * 3600 + 15 * 60 + 10, 4, 910, 890, 1800},
    {"StoredDateInTheFuture", "BySeconds", 60, -100, 0, -40, 100, 60},
    {"AlmostOnePeriod", "BySeconds", 60, 59.9, 0, 59, 1, 60},
    {"ExactlyTwoPeriods", "ByHours", 2, 4 * 3600, 2, 0, 7200, 7200},
    {"DaysWithSomeHours", "ByDays", 1, 3 * 86400 + 3600.5, 3, 3600, 82800, 86400},
    {"FractionsOfASecondAreDropped", "BySeconds", 10, 25.999, 2, 5, 5, 10},
    {"FutureByMoreThanAPeriod", "BySeconds", 60, -150, 0, -30, 90, 60},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataSetterCatchUp, ::testing::ValuesIn(kCatchUps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataSetterTest, FirstStartChecksAfterOneWholePeriodAndStoresTheDateAtOnce) {
  DataSetterByTime* timers = Make(List({AlwaysRaising("BySeconds", 30)}), kFlag);
  timers->Load();
  EXPECT_TRUE(log.Has(LogLevel::Info, "DataSetterByTime Load"));
  EXPECT_EQ(Hits(), 0);
  // With no earlier date there is nothing to make up for, yet a remainder of 0 is stored; the
  // fallback -1 tells that from a missing key.
  EXPECT_EQ(SaveStore::Default().LoadInt(timers->dataSetters[0].easeKey(), -1), 0);
  EXPECT_EQ(StoredDate(), Clock::ToText(kNow));
  Run(29);
  EXPECT_EQ(Hits(), 0);
  Run(1);
  EXPECT_EQ(Hits(), 1);
}

TEST_F(DataSetterTest, TheDateIsStoredOncePerSecondOfGameTime) {
  // An empty list leaves just the date-save loop to observe.
  DataSetterByTime* timers = Make("[]");
  timers->Load();
  EXPECT_EQ(StoredDate(), Clock::ToText(kNow));
  // Moving the fake clock triggers no save by itself; it decides which date is written once a
  // second of game time is complete.
  clock->Advance(10);
  Run(0.5);
  EXPECT_EQ(StoredDate(), Clock::ToText(kNow)) << "stored again before a second had passed";
  Run(0.5);
  EXPECT_EQ(StoredDate(), Clock::ToText(kNow.AddSeconds(10)));
  world->SetTimeScale(0);  // game time stands still: no more saves
  clock->Advance(10);
  Run(5);
  EXPECT_EQ(StoredDate(), Clock::ToText(kNow.AddSeconds(10)));
}

TEST_F(DataSetterTest, CatchUpReadsTheVariableAfreshAtEveryCheck) {
  // Ten checks are due. The first three find Lives at 2, 3 and 4 and raise it to 5; the other
  // seven find 5, which is not less than 5. A value read once before the loop would give ten hits.
  StoreLastDate(kNow.AddSeconds(-600));
  Make(R"([{"timeType": "BySeconds", "timeValue": 60, "Type": "Int", "_intVariable": "Lives",
            "numComparison": "LessThan", "_intValue": 5,
            "onChanged": [{"asset": "Lives", "method": "Add", "arg": 1},
                          {"asset": "Hits", "method": "Add", "arg": 1}]}])",
       R"({"name": "Lives", "type": "IntVariable", "fields": {"value": 2}},)")
      ->Load();
  EXPECT_EQ(Hits(), 3);
  EXPECT_EQ(db.Get<IntVariable>("Lives")->GetValue(), 5);
}

TEST_F(DataSetterTest, TheRegistryLoadsTheSettersWhenItIsCreated) {
  // 185 seconds hold three whole minutes and 5 seconds, so the next check is due after 55.
  StoreLastDate(kNow.AddSeconds(-3 * 60 - 5));
  DataSetterByTime* timers = Make(List({AlwaysRaising("ByMinutes", 1)}), kFlag);
  SceneObject* o = world->CreateObject("Registry");
  o->SetActive(false);
  o->AddComponent<DataGetter>()->IGetters = {timers};
  o->SetActive(true);
  EXPECT_EQ(Hits(), 3);
  Run(55);
  EXPECT_EQ(Hits(), 4);
}

// One check per condition: a one-second setter started one second after the last run.
struct CheckCase {
  const char* name;
  const char* setter;    // the condition's fields
  const char* variable;  // the asset record of "V"
  bool raises;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class DataSetterCheck : public DataSetterTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(DataSetterCheck, RaisesExactlyWhenTheConditionHolds) {
  StoreLastDate(kNow.AddSeconds(-1));
  std::string setter = R"([{"timeType": "BySeconds", "timeValue": 1, )" +
                       std::string(GetParam().setter) +
                       R"(, "onChanged": [{"asset": "Hits", "method": "Add", "arg": 1}]}])";
  // No frame is run, so a hit can come from the single catch-up check alone, not from the loop.
  Make(setter, std::string(GetParam().variable) + ",")->Load();
  EXPECT_EQ(Hits(), GetParam().raises ? 1 : 0);
}

// The # operator puts the argument into the JSON as it is spelled, so false or -0.0 arrives as a
// bare literal.
#define INT_VAR(v) R"({"name": "V", "type": "IntVariable", "fields": {"value": )" #v "}}"
#define FLOAT_VAR(v) R"({"name": "V", "type": "FloatVariable", "fields": {"value": )" #v "}}"
// Here v must be a string literal, because it is joined to its neighbours by literal
// concatenation. Its escapes are resolved in C++ before the JSON is parsed, and a quote inside it
// would end the JSON string early.
#define TEXT_VAR(v) R"({"name": "V", "type": "StringVariable", "fields": {"value": ")" v "\"}}"
#define BOOL_VAR(v) R"({"name": "V", "type": "BoolVariable", "fields": {"value": )" #v "}}"

// Bool raises when the variable differs from the value, while the number and text types raise when
// the comparison holds. A comparison left out means EqualTo. The float 0.9999999 is still distinct
// from 1, so equality has no tolerance. The two collation rows need linguistic matching: a leading
// soft hyphen is ignored, and a precomposed accented letter matches the plain letter followed by a
// combining accent. A byte comparison would fail both.
const CheckCase kChecks[] = {
    {"BoolDiffers", R"("Type": "Bool", "_boolVariable": "V", "_boolValue": true)", BOOL_VAR(false),
     true},
    {"BoolEqual", R"("Type": "Bool", "_boolVariable": "V", "_boolValue": true)", BOOL_VAR(true),
     false},
    {"IntEqualTo", R"("Type": "Int", "_intVariable": "V", "_intValue": 5)", INT_VAR(5), true},
    {"IntLessThanEqual",
     R"("Type": "Int", "_intVariable": "V", "numComparison": "LessThan", "_intValue": 5)",
     INT_VAR(5), false},
    {"IntLessThanOrEqualTo",
     R"("Type": "Int", "_intVariable": "V", "numComparison": "LessThanOrEqualTo", "_intValue": 5)",
     INT_VAR(5), true},
    {"IntGreaterThanOrEqualToBelow",
     R"("Type": "Int", "_intVariable": "V", "numComparison": "GreaterThanOrEqualTo",
        "_intValue": 5)",
     INT_VAR(4), false},
    {"IntGreaterThan",
     R"("Type": "Int", "_intVariable": "V", "numComparison": "GreaterThan", "_intValue": -5)",
     INT_VAR(-4), true},
    {"FloatEqualIsExact", R"("Type": "Float", "_floatVariable": "V", "_floatValue": 1)",
     FLOAT_VAR(0.9999999), false},
    {"FloatZeroEqualsMinusZero", R"("Type": "Float", "_floatVariable": "V", "_floatValue": 0)",
     FLOAT_VAR(-0.0), true},
    {"FloatLessThan",
     R"("Type": "Float", "_floatVariable": "V", "numComparison": "LessThan", "_floatValue": 1)",
     FLOAT_VAR(0.9999999), true},
    {"TextEqualIsCaseSensitive",
     R"("Type": "String", "_stringVariable": "V", "_stringValue": "abc")", TEXT_VAR("ABC"), false},
    {"TextEqual", R"("Type": "String", "_stringVariable": "V", "_stringValue": "abc")",
     TEXT_VAR("abc"), true},
    {"EmptyIsContainedInAnything",
     R"("Type": "String", "_stringVariable": "V", "stringComparison": "Contains")",
     TEXT_VAR("whatever"), true},
    {"Contains",
     R"("Type": "String", "_stringVariable": "V", "stringComparison": "Contains",
        "_stringValue": "ev")",
     TEXT_VAR("whatever"), true},
    {"StartsWith",
     R"("Type": "String", "_stringVariable": "V", "stringComparison": "StartsWith",
        "_stringValue": "wh")",
     TEXT_VAR("whatever"), true},
    {"StartsWithUnderTheCulturesCollation",
     R"("Type": "String", "_stringVariable": "V", "stringComparison": "StartsWith",
        "_stringValue": "wh")",
     TEXT_VAR("\u00ADwhatever"), true},
    {"EndsWithUnderTheCulturesCollation",
     R"("Type": "String", "_stringVariable": "V", "stringComparison": "EndsWith",
        "_stringValue": "caf\u00E9")",
     TEXT_VAR("cafe\u0301"), true},
    {"EndsWithNot",
     R"("Type": "String", "_stringVariable": "V", "stringComparison": "EndsWith",
        "_stringValue": "wh")",
     TEXT_VAR("whatever"), false},
    {"NoneNeverRaises", R"("Type": "None", "_intVariable": "V", "_intValue": 5)", INT_VAR(5),
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataSetterCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataSetterTest, EveryComparisonWithNotANumberIsFalse) {
  for (const char* comparison :
       {"EqualTo", "LessThan", "LessThanOrEqualTo", "GreaterThanOrEqualTo", "GreaterThan"}) {
    // Each pass loads assets under the same names, so those of the previous pass are dropped
    // first.
    db.Clear();
    // Stored anew in each pass because Load overwrites it with kNow. Without this, later passes
    // would have no elapsed second, make no check, and succeed without testing their comparison.
    StoreLastDate(kNow.AddSeconds(-1));
    DataSetterByTime* timers =
        Make(R"([{"timeType": "BySeconds", "Type": "Float", "_floatVariable": "V",
                  "numComparison": ")" +
                 std::string(comparison) +
                 R"(", "onChanged": [{"asset": "Hits", "method": "Add", "arg": 1}]}])",
             R"({"name": "V", "type": "FloatVariable"},)");
    // JSON has no literal for NaN, so the value is set after loading and before the check in Load.
    db.Get<FloatVariable>("V")->Set(std::numeric_limits<float>::quiet_NaN());
    timers->Load();
    EXPECT_EQ(Hits(), 0) << comparison;
  }
}

TEST_F(DataSetterTest, NoneStillCatchesUpStoresAndLoops) {
  // 130 seconds are two periods and 10 seconds over, so the loop's first wait is 50 seconds and
  // the next one 60, as the two frames below run them.
  StoreLastDate(kNow.AddSeconds(-130));
  DataSetterByTime* timers = Make(R"([{"timeType": "BySeconds", "timeValue": 60}])");
  int before = world->RoutineCount();
  timers->Load();
  EXPECT_EQ(SaveStore::Default().LoadInt(timers->dataSetters[0].easeKey(), -1), 10);
  int loaded = world->RoutineCount();
  EXPECT_GT(loaded, before + 1) << "the setter's loop waits beside the date-save loop";
  Run(50);
  Run(60);
  EXPECT_EQ(world->RoutineCount(), loaded) << "the setter's loop outlives its checks";
  EXPECT_EQ(log.Lines().size(), 1u) << "only the load line";
}

// The key's nine settings, as text in the current culture.
struct KeyCase {
  const char* name;
  const char* setter;
  const char* point;
  const char* comma;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name << " " << c.point;
}

class DataSetterKey : public DataSetterTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DataSetterKey, NamesEverySettingInTheCurrentCulture) {
  DataSetterByTime* timers = Make(List({GetParam().setter}));
  EXPECT_EQ(timers->dataSetters[0].easeKey(), GetParam().point);
  // Stays in force to the end of the test, so Load stores under the comma form too. The same
  // setter gives a different key now, which shows that the key is built at each call and not kept.
  CultureScope comma(",");
  EXPECT_EQ(timers->dataSetters[0].easeKey(), GetParam().comma);
  timers->Load();
  EXPECT_TRUE(SaveStore::Default().HasKey(GetParam().comma));
}

// Floats are written with up to seven significant digits, with an exponent for very large or small
// values: 12345678 becomes 1.234568E+07 and 0.00001 becomes 1E-05. The culture changes just the
// decimal separator, so keys without one are the same in both columns. Settings left out appear
// with their defaults, and an empty text leaves the key ending in an underscore.
const KeyCase kKeys[] = {
    {"IntByMinutes",
     R"({"timeType": "ByMinutes", "timeValue": 30, "Type": "Int", "numComparison": "LessThan",
        "_intValue": 5})",
     "DataSetterByTime_ByMinutes_30_Int_LessThan_5_0_False_EqualTo_",
     "DataSetterByTime_ByMinutes_30_Int_LessThan_5_0_False_EqualTo_"},
    {"FloatAndBoolDefaults",
     R"({"_floatValue": 2.5, "_boolValue": true, "stringComparison": "Contains",
        "_stringValue": "x"})",
     "DataSetterByTime_ByDays_1_None_EqualTo_0_2.5_True_Contains_x",
     "DataSetterByTime_ByDays_1_None_EqualTo_0_2,5_True_Contains_x"},
    {"FloatBySecondsWithText", R"({"timeType": "BySeconds", "timeValue": 45, "Type": "Float",
        "numComparison": "GreaterThanOrEqualTo", "_intValue": -7, "_floatValue": 0.00001,
        "stringComparison": "EndsWith", "_stringValue": "a_b c"})",
     "DataSetterByTime_BySeconds_45_Float_GreaterThanOrEqualTo_-7_1E-05_False_EndsWith_a_b c",
     "DataSetterByTime_BySeconds_45_Float_GreaterThanOrEqualTo_-7_1E-05_False_EndsWith_a_b c"},
    {"StringByHoursWithExponent",
     R"({"timeType": "ByHours", "Type": "String", "_floatValue": 12345678,
        "stringComparison": "StartsWith"})",
     "DataSetterByTime_ByHours_1_String_EqualTo_0_1.234568E+07_False_StartsWith_",
     "DataSetterByTime_ByHours_1_String_EqualTo_0_1,234568E+07_False_StartsWith_"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DataSetterKey, ::testing::ValuesIn(kKeys), ::test::ByName());

TEST_F(DataSetterTest, CatchUpUnderACommaCultureStoresUnderTheCommaKey) {
  CultureScope comma(",");
  // 75 seconds are two periods of 30 and a remainder of 15.
  StoreLastDate(kNow.AddSeconds(-75));
  DataSetterByTime* timers = Make(R"([{"timeType": "BySeconds", "timeValue": 30,
                                       "_floatValue": 0.5}])");
  timers->Load();
  EXPECT_EQ(SaveStore::Default().LoadInt(
                "DataSetterByTime_BySeconds_30_None_EqualTo_0_0,5_False_EqualTo_", -1),
            15);
}

TEST_F(DataSetterTest, AFailingSetterEndsAloneAndIsLogged) {
  StoreLastDate(kNow.AddSeconds(-120));
  // The first setter names no _intVariable, so its first check fails. The second must still make
  // both of its catch-up checks, and its loop must go on. Their settings differ, so they have
  // separate keys and the healthy setter's remainder cannot appear under the broken one's.
  DataSetterByTime* timers = Make(R"([{"timeType": "BySeconds", "timeValue": 60, "Type": "Int",
                                        "_intValue": 9},)" +
                                      AlwaysRaising("BySeconds", 60) + "]",
                                  kFlag);
  timers->Load();
  const std::string broken = timers->dataSetters[0].easeKey();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(broken + ": _intVariable is not set"));
  EXPECT_FALSE(SaveStore::Default().HasKey(broken)) << "failed before its remainder was stored";
  EXPECT_EQ(Hits(), 2);
  Run(60);
  EXPECT_EQ(Hits(), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the broken setter does not run again";
  EXPECT_EQ(StoredDate(), Clock::ToText(kNow));
}

TEST_F(DataSetterTest, APeriodOfZeroIsReportedAndNeverRuns) {
  StoreLastDate(kNow.AddSeconds(-120));
  DataSetterByTime* timers =
      Make(List({AlwaysRaising("BySeconds", 0), AlwaysRaising("ByHours", -1)}), kFlag);
  timers->Load();
  // One error for each setter: a negative period is refused like zero, before any check or stored
  // remainder.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(Hits(), 0);
  EXPECT_FALSE(SaveStore::Default().HasKey(timers->dataSetters[0].easeKey()));
  Run(3600);
  EXPECT_EQ(Hits(), 0);
}

TEST_F(DataSetterTest, PeriodsBeyondTwentyFourDaysWaitTheirWholeLength) {
  // 30 days do not fit a 32-bit count of milliseconds; the wait must still be 30 days.
  StoreLastDate(kNow.AddSeconds(-86400));
  // One day of the thirty has passed, so 29 remain. That is 2,505,600,000 milliseconds, still
  // above the signed 32-bit limit of 2,147,483,647.
  Make(List({AlwaysRaising("ByDays", 30)}), kFlag)->Load();
  EXPECT_EQ(Hits(), 0);
  // 2,505,599 is below 2^24, so the cast to float in Run keeps it exact and the test can tell the
  // last second apart.
  Run(29 * 86400 - 1);
  EXPECT_EQ(Hits(), 0);
  Run(1);
  EXPECT_EQ(Hits(), 1);
}

TEST_F(DataSetterTest, AnUnreadableStoredDateCountsFromNow) {
  SaveStore::Default().SaveString("DataSetterByTime", "last tuesday");
  // Falls back to a first start: no catch-up checks, the unreadable text goes to the log, and the
  // current date takes its place in the store.
  Make(List({AlwaysRaising("BySeconds", 1)}), kFlag)->Load();
  EXPECT_EQ(Hits(), 0);
  EXPECT_TRUE(log.Contains("last tuesday"));
  EXPECT_EQ(StoredDate(), Clock::ToText(kNow));
}

}  // namespace
}  // namespace ink
