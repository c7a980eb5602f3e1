// What each analytics provider hands its service for each facade call: names, parameter names,
// their order, the text forms and the culture's decimal separator.

#include <gtest/gtest.h>

#include "engine/core/culture.h"
#include "sdk/firebase_init.h"
#include "sdk/gdpr.h"
#include "sdk_fixture.h"

namespace sdk::test {
namespace {

using ink::services::ServiceArg;
using ink::services::ServiceValue;
using Args = std::vector<ServiceArg>;

// Runs one analytics facade call per table row and checks what a chosen service recorded for it. A
// row holds the call as a function, and the parameterised test runs it under the row's decimal
// separator, fetches the calls of the named service's recorder and compares operation, arguments
// and parameter map. Rows rely on a start-up that has finished and on recorders cleared after it.
// The plain tests further down cover calls that a provider drops, rejects or holds back, where the
// effect on the other services matters too.
struct MappingCase {
  const char* name;
  std::function<void()> call;
  const char* service;  // "GameAnalytics", "ByteBrew" or "FirebaseAnalytics"
  const char* op;
  Args args;
  // nullopt means the service was handed no parameter map at all, which differs from an empty map.
  // A design event without a value expects Args{} from ByteBrew but nullopt from Firebase
  // Analytics.
  std::optional<Args> params;
  // Last member, so a row that doesn't care about the culture can leave it out and get the point.
  const char* separator = ".";
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MappingCase. A failing row is then reported by its name.
void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << c.name;
}

// Used for failure messages only. An absent map prints as "(none)" and an empty one as "[]", so
// the two can be told apart; the type of a value isn't printed.
std::string Show(const std::optional<Args>& args) {
  if (!args) return "(none)";
  std::string out;
  for (const ServiceArg& a : *args) out += a.name + "=" + ink::services::ToText(a.value) + "; ";
  return "[" + out + "]";
}

// Compares position by position, so a changed parameter order fails as surely as a changed name or
// value. Two absent lists are equal, while an absent and an empty one are not.
bool Same(const std::optional<Args>& a, const std::optional<Args>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  if (a->size() != b->size()) return false;
  for (size_t i = 0; i < a->size(); ++i)
    if ((*a)[i].name != (*b)[i].name || (*a)[i].value != (*b)[i].value) return false;
  return true;
}

// Returns a reference, so Clear() in SetUp acts on the service's own recorder. Any name other than
// the first two selects Firebase Analytics, so a row's service must be spelled exactly as here.
ink::services::CallRecorder& RecorderOf(const std::string& service) {
  if (service == "GameAnalytics") return Services().gameAnalytics.Recorder();
  if (service == "ByteBrew") return Services().byteBrew.Recorder();
  return Services().firebaseAnalytics.Recorder();
}

class ProviderMappingTest : public SdkTest, public ::testing::WithParamInterface<MappingCase> {
 protected:
  void SetUp() override {
    // Overriding replaces the base set-up, so it has to be called by hand, before the SDK is
    // added.
    SdkTest::SetUp();
    AddSdk();
    Settle();  // every provider started, Firebase Analytics sending at once
    // Calls recorded during the start-up would otherwise count against the single call each row
    // expects.
    for (const char* s : {"GameAnalytics", "ByteBrew", "FirebaseAnalytics"}) RecorderOf(s).Clear();
  }
};

TEST_P(ProviderMappingTest, TheServiceReceivesExactlyThisCall) {
  const MappingCase& c = GetParam();
  {
    // The braces end the culture scope with the call, so the row's separator doesn't extend to the
    // comparing and printing below.
    ink::CultureScope culture(c.separator);
    c.call();
  }
  auto calls = RecorderOf(c.service).Calls();
  // Has to be an ASSERT, because calls[0] is read next. The recorder is asked for calls of every
  // operation, so an additional call of another kind fails the row as well.
  ASSERT_EQ(calls.size(), 1u) << c.service;
  EXPECT_EQ(calls[0].op, c.op);
  // The row's args turn into a filled optional here, which lets one helper compare both lists.
  EXPECT_TRUE(Same(calls[0].args, c.args)) << Show(calls[0].args) << " expected " << Show(c.args);
  EXPECT_TRUE(Same(calls[0].params, c.params))
      << Show(calls[0].params) << " expected " << Show(c.params);
  // The facade call goes to the other providers too. If one of them fails, the facade logs an
  // error, so a row also breaks on a failure in a service it doesn't name.
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 0);
}

// The field maps live at namespace scope because the rows pass their addresses from lambdas
// without captures, and those run long after the tables are built.
const AnalyticsFields kNoFields;
const AnalyticsFields kOneField = {{"mode", std::string("hard")}};
const AnalyticsFields kNumberField = {{"ratio", 1.5f}};

// Shared by the ByteBrew and Firebase tables, so both describe the same call: the amount 50 is
// expected as the text "50" from the first and as the number 50.0 from the second.
void Reward() {
  Analytics::TrackResourceEvent(ResourceFlowType::Source, "Coins", 50, "Reward", "Coins50Reward");
}
void Purchase() {
  Analytics::TrackResourceEvent(ResourceFlowType::Sink, "Coins", 300, "UnlockRandom",
                                "UnlockRandom");
}

// S, D and L fix the type of an expected value. S makes a std::string out of a literal instead of
// passing on a bare pointer.
std::string S(const char* s) {
  return s;
}
// Makes a literal such as D(0) a double, where a plain 0 would be an int.
ServiceValue D(double d) {
  return d;
}
// Integer counterpart of D, used for the status and severity codes.
ServiceValue L(long long l) {
  return l;
}

const MappingCase kGameAnalytics[] = {
    {"DesignWithoutValueSendsZero",
     [] { Analytics::TrackDesignEvent("ShowTip"); },
     "GameAnalytics",
     "NewDesignEvent",
     {{"eventName", S("ShowTip")}, {"eventValue", D(0)}, {"mergeFields", false}},
     std::nullopt},
    {"DesignWithValueAndFields",
     [] { Analytics::TrackDesignEvent("Tip", 2.5f, &kOneField); },
     "GameAnalytics",
     "NewDesignEvent",
     {{"eventName", S("Tip")}, {"eventValue", D(2.5)}, {"mergeFields", false}},
     Args{{"mode", S("hard")}}},
    {"ProgressionStart",
     [] { Analytics::TrackProgressionEvent(ProgressionStatus::Start, "Levels", "Level3"); },
     "GameAnalytics",
     "NewProgressionEvent",
     {{"status", L(1)},
      {"progression01", S("Levels")},
      {"progression02", S("Level3")},
      {"mergeFields", false}},
     std::nullopt},
    {"ProgressionWithValueCarriesOneField",
     [] {
       // The progression value is text and travels in the parameter map under "value", not among
       // the arguments.
       Analytics::TrackProgressionEvent(ProgressionStatus::Complete, "Levels", "Level3",
                                        std::string("7"));
     },
     "GameAnalytics",
     "NewProgressionEvent",
     {{"status", L(2)},
      {"progression01", S("Levels")},
      {"progression02", S("Level3")},
      {"mergeFields", false}},
     Args{{"value", S("7")}}},
    {"ProgressionUndefinedIsZero",
     [] { Analytics::TrackProgressionEvent(ProgressionStatus::Undefined, "Levels", "Level1"); },
     "GameAnalytics",
     "NewProgressionEvent",
     {{"status", L(0)},
      {"progression01", S("Levels")},
      {"progression02", S("Level1")},
      {"mergeFields", false}},
     std::nullopt},
    {"ErrorCritical",
     [] { Analytics::TrackErrorEvent(ErrorSeverity::Critical, "boom"); },
     "GameAnalytics",
     "NewErrorEvent",
     {{"severity", L(5)}, {"message", S("boom")}},
     std::nullopt},
};

// ByteBrew gets its event parameters as text, so the culture's separator shows in them: 2.5f gives
// "2,5" under a comma. Numbers keep seven significant digits, so 12345678 becomes "1.234568E+07".
// The flow type leads the resource parameters, whereas Firebase has it after the other standard
// ones. An undefined progression is sent as "Started".
const MappingCase kByteBrew[] = {
    {"RewardResource",
     Reward,
     "ByteBrew",
     "NewCustomEvent",
     {{"eventName", S("resource")}},
     Args{{"flow_type", S("Source")},
          {"currency", S("Coins")},
          {"amount", S("50")},
          {"item_type", S("Reward")},
          {"item_id", S("Coins50Reward")}}},
    {"PurchaseResource",
     Purchase,
     "ByteBrew",
     "NewCustomEvent",
     {{"eventName", S("resource")}},
     Args{{"flow_type", S("Sink")},
          {"currency", S("Coins")},
          {"amount", S("300")},
          {"item_type", S("UnlockRandom")},
          {"item_id", S("UnlockRandom")}}},
    {"ResourceFieldsFollowUnderACommaCulture",
     [] {
       // Both numbers pass through the culture, the amount as "2,5" and the caller's field as
       // "1,5". Caller fields come after the five standard parameters.
       Analytics::TrackResourceEvent(ResourceFlowType::Source, "Gems", 2.5f, "Shop", "Pack",
                                     &kNumberField);
     },
     "ByteBrew",
     "NewCustomEvent",
     {{"eventName", S("resource")}},
     Args{{"flow_type", S("Source")},
          {"currency", S("Gems")},
          {"amount", S("2,5")},
          {"item_type", S("Shop")},
          {"item_id", S("Pack")},
          {"ratio", S("1,5")}},
     ","},
    {"DesignWithoutValueSendsAnEmptyMap",
     [] { Analytics::TrackDesignEvent("ShowTip"); },
     "ByteBrew",
     "NewCustomEvent",
     {{"eventName", S("ShowTip")}},
     Args{}},
    {"DesignValueUsesTheCulturesSeparator",
     [] { Analytics::TrackDesignEvent("Tip", 2.5f); },
     "ByteBrew",
     "NewCustomEvent",
     {{"eventName", S("Tip")}},
     Args{{"value", S("2,5")}},
     ","},
    {"DesignValueOfEightDigitsUsesTheExponentForm",
     [] { Analytics::TrackDesignEvent("Big", 12345678.0f); },
     "ByteBrew",
     "NewCustomEvent",
     {{"eventName", S("Big")}},
     Args{{"value", S("1.234568E+07")}}},
    {"DesignFieldsFollowTheValue",
     [] { Analytics::TrackDesignEvent("Tip", 1.0f, &kOneField); },
     "ByteBrew",
     "NewCustomEvent",
     {{"eventName", S("Tip")}},
     Args{{"value", S("1")}, {"mode", S("hard")}}},
    {"ErrorWarning",
     [] { Analytics::TrackErrorEvent(ErrorSeverity::Warning, "low ink"); },
     "ByteBrew",
     "NewCustomEvent",
     {{"eventName", S("error_event")}},
     Args{{"severity", S("Warning")}, {"message", S("low ink")}}},
    {"ProgressionUndefinedIsStarted",
     [] { Analytics::TrackProgressionEvent(ProgressionStatus::Undefined, "Levels", "Level1"); },
     "ByteBrew",
     "NewProgressionEvent",
     {{"type", S("Started")}, {"environment", S("Levels")}, {"stage", S("Level1")}},
     std::nullopt},
    {"ProgressionFail",
     [] { Analytics::TrackProgressionEvent(ProgressionStatus::Fail, "Levels", "Level2"); },
     "ByteBrew",
     "NewProgressionEvent",
     {{"type", S("Failed")}, {"environment", S("Levels")}, {"stage", S("Level2")}},
     std::nullopt},
    {"ProgressionCompleteWithValue",
     [] {
       // Here the value is a fourth argument of the call and there is no parameter map, unlike the
       // GameAnalytics row with a value.
       Analytics::TrackProgressionEvent(ProgressionStatus::Complete, "Levels", "Level2",
                                        std::string("3"));
     },
     "ByteBrew",
     "NewProgressionEvent",
     {{"type", S("Completed")},
      {"environment", S("Levels")},
      {"stage", S("Level2")},
      {"value", S("3")}},
     std::nullopt},
    {"BannerRevenue",
     [] {
       // adType is left alone, so the row also pins Banner as the type a fresh record reports.
       AdRevenueData d;
       d.adProvider = "Net";
       d.AdID = "unit";
       d.adLocation = "none";
       Analytics::TrackAdRevenue(&d);
     },
     "ByteBrew",
     "TrackAdEvent",
     {{"type", S("Banner")}, {"location", S("none")}, {"adId", S("unit")}, {"provider", S("Net")}},
     std::nullopt},
    {"UnnamedAdTypeIsBanner",
     [] {
       // A type outside the named ones must still give a valid text, and that is "Banner". The
       // strings left unset arrive as empty texts, not as missing arguments.
       AdRevenueData d;
       d.adType = static_cast<AdType>(7);
       Analytics::TrackAdRevenue(&d);
     },
     "ByteBrew",
     "TrackAdEvent",
     {{"type", S("Banner")}, {"location", S("")}, {"adId", S("")}, {"provider", S("")}},
     std::nullopt},
    {"RewardRevenue",
     [] {
       AdRevenueData d;
       d.adType = AdType::Reward;
       d.adLocation = "show_tip";
       Analytics::TrackAdRevenue(&d);
     },
     "ByteBrew",
     "TrackAdEvent",
     {{"type", S("Reward")}, {"location", S("show_tip")}, {"adId", S("")}, {"provider", S("")}},
     std::nullopt},
};

// Firebase Analytics keeps the amount and the design value as doubles, while caller fields become
// text. A progression's status goes into the event name, as in LEVEL_FAIL, so only environment,
// stage and an optional value remain as parameters. With nothing to send, the event goes out
// without a map, even if the caller passed an empty one.
const MappingCase kFirebase[] = {
    {"RewardResourceHasFiveParametersWithANumericAmount",
     Reward,
     "FirebaseAnalytics",
     "LogEvent",
     {{"name", S("resource")}},
     Args{{"currency", S("Coins")},
          {"amount", D(50.0)},
          {"item_type", S("Reward")},
          {"item_id", S("Coins50Reward")},
          {"flow_type", S("Source")}}},
    {"ResourceFieldsAreTexts",
     [] {
       // The comma tells the two paths apart: the amount stays the number 300.0, while the field
       // 1.5f is formatted as "1,5".
       Analytics::TrackResourceEvent(ResourceFlowType::Sink, "Coins", 300, "Skin", "Cat",
                                     &kNumberField);
     },
     "FirebaseAnalytics",
     "LogEvent",
     {{"name", S("resource")}},
     Args{{"currency", S("Coins")},
          {"amount", D(300.0)},
          {"item_type", S("Skin")},
          {"item_id", S("Cat")},
          {"flow_type", S("Sink")},
          {"ratio", S("1,5")}},
     ","},
    {"ProgressionFailHasTwoParameters",
     [] { Analytics::TrackProgressionEvent(ProgressionStatus::Fail, "Levels", "Level12"); },
     "FirebaseAnalytics",
     "LogEvent",
     {{"name", S("LEVEL_FAIL")}},
     Args{{"environment", S("Levels")}, {"stage", S("Level12")}}},
    {"ProgressionStartWithValue",
     [] {
       Analytics::TrackProgressionEvent(ProgressionStatus::Start, "Levels", "Level1",
                                        std::string("v"));
     },
     "FirebaseAnalytics",
     "LogEvent",
     {{"name", S("LEVEL_START")}},
     Args{{"environment", S("Levels")}, {"stage", S("Level1")}, {"value", S("v")}}},
    {"ProgressionComplete",
     [] { Analytics::TrackProgressionEvent(ProgressionStatus::Complete, "Levels", "Level4"); },
     "FirebaseAnalytics",
     "LogEvent",
     {{"name", S("LEVEL_COMPLETE")}},
     Args{{"environment", S("Levels")}, {"stage", S("Level4")}}},
    {"DesignWithoutValueIsTheNameAlone",
     [] { Analytics::TrackDesignEvent("ShowTip"); },
     "FirebaseAnalytics",
     "LogEvent",
     {{"name", S("ShowTip")}},
     std::nullopt},
    {"DesignWithAnEmptyFieldMapIsTheNameAlone",
     [] { Analytics::TrackDesignEvent("ShowTip", std::nullopt, &kNoFields); },
     "FirebaseAnalytics",
     "LogEvent",
     {{"name", S("ShowTip")}},
     std::nullopt},
    {"DesignValueIsTheValueParameter",
     [] { Analytics::TrackDesignEvent("Tip", 2.5f, &kOneField); },
     "FirebaseAnalytics",
     "LogEvent",
     {{"name", S("Tip")}},
     Args{{"value", D(2.5)}, {"mode", S("hard")}}},
};

// GoogleTest puts this into the test's name, so row names must be unique within a table and use
// only letters, digits and underscores.
auto CaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(GameAnalytics, ProviderMappingTest, ::testing::ValuesIn(kGameAnalytics),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(ByteBrew, ProviderMappingTest, ::testing::ValuesIn(kByteBrew), CaseName);
INSTANTIATE_TEST_SUITE_P(FirebaseAnalytics, ProviderMappingTest, ::testing::ValuesIn(kFirebase),
                         CaseName);

// Reuses the started and cleared set-up for tests without a row, so their bodies must not call
// GetParam().
class ProviderEdgeTest : public ProviderMappingTest {};

// Makes three calls. GameAnalytics records just the error and Firebase Analytics just the
// resource, so a total of one on each side rules out the other two.
TEST_F(ProviderEdgeTest, GameAnalyticsTakesNoResourceEventsAndFirebaseNoFirstOpenErrorOrRevenue) {
  Reward();
  Analytics::TrackErrorEvent(ErrorSeverity::Error, "e");
  AdRevenueData d;
  Analytics::TrackAdRevenue(&d);
  EXPECT_EQ(Services().gameAnalytics.Recorder().Count("NewCustomEvent"), 0);
  EXPECT_EQ(Services().gameAnalytics.Recorder().Calls().size(), 1u) << "the error event only";
  EXPECT_EQ(Services().firebaseAnalytics.Recorder().Calls().size(), 1u) << "the resource only";
}

// The same status is 0 for GameAnalytics and "Started" for ByteBrew; only Firebase Analytics drops
// it.
TEST_F(ProviderEdgeTest, AnUndefinedProgressionReachesFirebaseAsNothing) {
  Analytics::TrackProgressionEvent(ProgressionStatus::Undefined, "Levels", "Level1");
  EXPECT_TRUE(Services().firebaseAnalytics.Recorder().Calls().empty());
}

// ByteBrew's parameters take each key once, so a second "currency" throws before its service is
// called. Firebase Analytics comes earlier in the order and has already sent its event, which
// isn't taken back.
TEST_F(ProviderEdgeTest, AFieldNamedLikeAStandardParameterFailsByteBrewBeforeAnythingIsSent) {
  AnalyticsFields clash = {{"currency", std::string("x")}};
  Analytics::TrackResourceEvent(ResourceFlowType::Source, "Coins", 1, "a", "b", &clash);
  EXPECT_TRUE(Services().byteBrew.Recorder().Calls().empty());
  EXPECT_EQ(Services().firebaseAnalytics.Recorder().Calls().size(), 1u) << "before ByteBrew";
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Analytics error: An item with the same key has already been added"));
}

// The first failure ends the round: GameAnalytics has already sent, Firebase Analytics fails on
// the absent value, and ByteBrew, next in order, isn't reached. One error is logged for the whole
// call.
TEST_F(ProviderEdgeTest, AnAbsentFieldValueFailsFirebaseAndByteBrewMissesTheCall) {
  AnalyticsFields absent = {{"gone", FieldValue{}}};
  Analytics::TrackDesignEvent("Tip", std::nullopt, &absent);
  EXPECT_EQ(Services().gameAnalytics.Recorder().Calls().size(), 1u);
  EXPECT_TRUE(Services().firebaseAnalytics.Recorder().Calls().empty());
  EXPECT_TRUE(Services().byteBrew.Recorder().Calls().empty());
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 1);
}

// Checks only the prefix the facade puts before the error text; the rest of the line is left open.
TEST_F(ProviderEdgeTest, ARevenueReportWithoutARecordFailsInByteBrew) {
  Analytics::TrackAdRevenue(nullptr);
  EXPECT_TRUE(log.Contains("Analytics error: "));
}

// Repeating a setting isn't filtered out. With false, false, true, ByteBrew gets two stops and one
// restart, and the other two services get three switch calls each.
TEST_F(ProviderEdgeTest, ConsentSwitchesEachServiceEveryTimeItIsSet) {
  GDPR::SetAnalyticsTrackingConsentGranted(false);
  GDPR::SetAnalyticsTrackingConsentGranted(false);
  GDPR::SetAnalyticsTrackingConsentGranted(true);
  EXPECT_EQ(Services().byteBrew.Recorder().Count("StopTracking"), 2);
  EXPECT_EQ(Services().byteBrew.Recorder().Count("RestartTracking"), 1);
  EXPECT_TRUE(Services().gameAnalytics.EventSubmissionEnabled());
  EXPECT_EQ(Services().gameAnalytics.Recorder().Count("SetEnabledEventSubmission"), 3);
  EXPECT_EQ(Services().firebaseAnalytics.Recorder().Count("SetAnalyticsCollectionEnabled"), 3);
}

// Firebase Analytics before its remote-services start-up has completed.
class FirebaseHoldThreadTest : public SdkTest {};

// There is no Settle() here, so the start-up is still pending. The undefined progression goes
// first to show that it is dropped before holding: the count stays 0, then the design event raises
// it to 1.
TEST_F(FirebaseHoldThreadTest, BeforeTheStartUpCallsAreHeldButAnUndefinedProgressionHoldsNothing) {
  MorvelSDK* morvel = AddSdk();
  Analytics::TrackProgressionEvent(ProgressionStatus::Undefined, "Levels", "Level1");
  EXPECT_EQ(morvel->FirebaseInit()->HeldCount(), 0u);
  Analytics::TrackDesignEvent("ShowTip");
  EXPECT_EQ(morvel->FirebaseInit()->HeldCount(), 1u);
  EXPECT_TRUE(Services().firebaseAnalytics.Recorder().Calls().empty());
}

// The failing status is set before the SDK is added, so the start-up meets it. One event is sent
// while the result is pending and one after the failure; neither arrives, while ByteBrew gets
// both.
TEST_F(FirebaseHoldThreadTest, AfterAFailedStartUpNoCallEverReachesTheService) {
  Services().firebaseApp.settings.status = ink::services::DependencyStatus::UnavailableOther;
  AddSdk();
  Analytics::TrackDesignEvent("ShowTip");
  Settle();
  Analytics::TrackDesignEvent("UnlockRandom");
  Settle();
  EXPECT_TRUE(Services().firebaseAnalytics.Recorder().Calls().empty());
  EXPECT_EQ(Services().byteBrew.Recorder().Count("NewCustomEvent"), 2) << "the others at once";
}

}  // namespace
}  // namespace sdk::test
