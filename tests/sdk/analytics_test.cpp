// The analytics facade's fan-out and guard, the gameplay state, the records' text forms and the
// log-only provider's lines.

#include "sdk/analytics.h"

#include <gtest/gtest.h>

#include "engine/core/culture.h"
#include "fake_plugins.h"
#include "sdk/editor_analytics.h"
#include "sdk/sdk_scriptables.h"
#include "sdk_fixture.h"

namespace sdk::test {
namespace {

// Drives the static Analytics facade with fake providers and reads back what reached them, then
// checks the texts that records and the log-only provider produce. The fakes write into one shared
// journal, so its lines give the order of calls across providers, and errors are looked up in the
// captured log. The facade passes a call to its providers in turn and remembers whether gameplay
// is running. The two parameterised suites need no SDK: they call the record functions and
// EditorAnalytics directly and compare exact strings, blanks included.
class AnalyticsTest : public SdkTest {
 protected:
  void WithProviders(std::vector<std::unique_ptr<IMorvelSDKPlugin>> plugins) {
    UseRegistry(world->CreateObject("SDK")->AddComponent<MorvelSDK>(), std::move(plugins));
  }
  // The fakes are handed this object itself, not a copy, which is why the tests can read their
  // lines here.
  Journal journal;
};

// The fake's last argument names the call it fails on. A writes its line, B throws and C is not
// reached, so the journal holds one line. The facade catches the exception and turns it into a log
// line, because a failing provider must not disturb the caller.
TEST_F(AnalyticsTest, AFailingProviderInTheMiddleEndsTheFanOutWithOneErrorLine) {
  WithProviders(Plugins(std::make_unique<FakeAnalytics>(journal, "A"),
                        std::make_unique<FakeAnalytics>(journal, "B", "design"),
                        std::make_unique<FakeAnalytics>(journal, "C")));
  EXPECT_NO_THROW(Analytics::TrackDesignEvent("Tip"));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A design Tip without value"}));
  EXPECT_TRUE(
      log.Has(ink::LogLevel::Error, "Analytics error: B failed on design Tip without value"));
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 1);
}

// The state begins as stopped, so the first stop changes nothing and is dropped. Of the five calls
// only the second and the fourth are changes, which gives the two lines.
TEST_F(AnalyticsTest, GameplayStartAndStopReachTheProvidersOnlyOnAChange) {
  WithProviders(Plugins(std::make_unique<FakeAnalytics>(journal, "A")));
  Analytics::GameplayStopped();
  Analytics::GameplayStarted();
  Analytics::GameplayStarted();
  Analytics::GameplayStopped();
  Analytics::GameplayStopped();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"A started", "A stopped"}));
}

// The first start fails in A and logs an error, yet the flag is already set. The second start is
// then no change and is dropped; if the failure had kept the flag down, A would fail again and the
// count would be 2.
TEST_F(AnalyticsTest, TheGameplayFlagChangesEvenWhenTheFanOutFails) {
  WithProviders(Plugins(std::make_unique<FakeAnalytics>(journal, "A", "started")));
  Analytics::GameplayStarted();
  Analytics::GameplayStarted();
  EXPECT_EQ(log.Count(ink::LogLevel::Error), 1) << "the second start reached nobody";
}

TEST_F(AnalyticsTest, AnEmptyViewMakesEveryCallDoNothingAndLogNothing) {
  // The registry is not empty, but its one plugin is a mediation, not an analytics provider. The
  // facade therefore has nobody to call, and that is not treated as an error.
  WithProviders(Plugins(std::make_unique<FakeMediation>(journal, "M")));
  Analytics::TrackDesignEvent("Tip", 1.0f);
  Analytics::TrackErrorEvent(ErrorSeverity::Error, "e");
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnalyticsTest, TheBindableAssetSendsADesignEventWithoutValue) {
  WithProviders(Plugins(std::make_unique<FakeAnalytics>(journal, "A")));
  AnalyticsScriptable asset;
  // The method is reached by its name, as a binding in the data would do. It takes just the event
  // name, so the provider sees a call without value.
  EXPECT_TRUE(ink::CallMethod(asset, "TrackDesignEvent", std::string("ShowTip")));
  EXPECT_TRUE(ink::CallMethod(asset, "GameplayStarted"));
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"A design ShowTip without value", "A started"}));
}

struct TextCase {
  const char* name;
  // A function instead of a finished string, so the text is made inside the running test and a
  // culture set by one case cannot reach another.
  std::function<std::string()> text;
  const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class RecordTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RecordTextTest, GivesItsText) {
  EXPECT_EQ(GetParam().text(), GetParam().expected);
}

// The number cases sit on both sides of the switch to exponent form. A double stays positional up
// to 15 digits, as 123456789012345 does, and 1e15 with its 16 digits becomes 1E+15. On the small
// side 0.0001 stays positional, while the float 0.00001 becomes 1E-05. A new revenue record has
// three empty texts, whose separators leave three blanks at the end of its line.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordTextTest,
    ::testing::Values(
        TextCase{"NewRevenueRecord", [] { return AdRevenueData{}.ToString(); },
                 "AdRevenueData: Banner   "},
        TextCase{"FilledRevenueRecord",
                 [] {
                   return AdRevenueData{AdType::Reward, "P", "U", "L"}.ToString();
                 },
                 "AdRevenueData: Reward P U L"},
        TextCase{"EventRecordInFieldOrder",
                 [] {
                   // The values are set by position and printed in that same order. The arguments
                   // here run L, U, P, the reverse of the revenue record above, so swapped fields
                   // would show in the text.
                   return AdEventData{AdType::Interstitial, "L", "U", "P"}.ToString();
                 },
                 "AdEventData: Interstitial L U P"},
        TextCase{"FloatUnderCommaCulture",
                 [] {
                   // The scope lasts to the end of the lambda, and the returned text is finished
                   // before it closes, so the comma applies to this conversion alone.
                   ink::CultureScope c(",");
                   return NumberText(0.25f);
                 },
                 "0,25"},
        TextCase{"TinyFloatUsesTheExponent", [] { return NumberText(0.00001f); }, "1E-05"},
        TextCase{"BooleanField", [] { return FieldText("f", true); }, "True"},
        TextCase{"DoubleField",
                 [] {
                   ink::CultureScope c(",");
                   return FieldText("f", 0.1);
                 },
                 "0,1"},
        TextCase{"RoundDoubleFieldStaysPositional", [] { return FieldText("f", 100000.0); },
                 "100000"},
        TextCase{"DoubleFieldOfFifteenDigits", [] { return FieldText("f", 123456789012345.0); },
                 "123456789012345"},
        TextCase{"DoubleFieldFromTenToTheFifteenUsesTheExponent",
                 [] { return FieldText("f", 1e15); }, "1E+15"},
        TextCase{"DoubleFieldOfOneTenThousandth", [] { return FieldText("f", 0.0001); }, "0.0001"},
        TextCase{"SmallNegativeDoubleFieldUnderCommaCulture",
                 [] {
                   // Covers sign, decimal comma and exponent together: the culture changes the
                   // separator, while the exponent keeps its sign and at least two digits.
                   ink::CultureScope c(",");
                   return FieldText("f", -2.5e-7);
                 },
                 "-2,5E-07"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EditorCase {
  const char* name;
  std::function<void(EditorAnalytics&)> call;
  const char* line;  // null: nothing is logged
};

void PrintTo(const EditorCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorAnalyticsTest : public ::testing::TestWithParam<EditorCase> {};

TEST_P(EditorAnalyticsTest, LogsItsLine) {
  // Echo is turned off so the expected lines do not clutter the test output; the capture below
  // still receives them.
  ink::Log::SetEcho(false);
  ink::LogCapture log;
  EditorAnalytics provider;
  GetParam().call(provider);
  // A null line asks for complete silence, which a text comparison could not express. In the other
  // cases exactly one line must appear, so an extra line fails the test too.
  if (!GetParam().line) {
    EXPECT_TRUE(log.Lines().empty());
    return;
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Has(ink::LogLevel::Info, GetParam().line)) << log.Lines()[0].text;
}

// The Revenue case passes the address of this record when its test runs, so it has to outlive the
// building of the case list.
const AdRevenueData kRevenue{AdType::Reward, "P", "U", "L"};

// An absent value or event still leaves the text before it in place, so those lines end in a blank
// that belongs to the expected string.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorAnalyticsTest,
    ::testing::Values(
        EditorCase{"Open", [](EditorAnalytics& p) { p.TrackOpenEvent(); },
                   "[MorvelSDK Analytics] TrackOpenEvent"},
        EditorCase{"DesignWithoutValueEndsInABlank",
                   [](EditorAnalytics& p) { p.TrackDesignEvent("ShowTip", std::nullopt, nullptr); },
                   "[MorvelSDK Analytics] TrackDesignEvent: ShowTip "},
        EditorCase{"DesignWithValue",
                   [](EditorAnalytics& p) { p.TrackDesignEvent("Tip", 1.5f, nullptr); },
                   "[MorvelSDK Analytics] TrackDesignEvent: Tip 1.5"},
        EditorCase{"ErrorCritical",
                   [](EditorAnalytics& p) { p.TrackErrorEvent(ErrorSeverity::Critical, "m"); },
                   "[MorvelSDK Analytics] TrackErrorEvent: Critical m"},
        EditorCase{"AbsentAdEvent", [](EditorAnalytics& p) { p.TrackAdEvent(nullptr); },
                   "[MorvelSDK Analytics] TrackAdEvent: "},
        EditorCase{"Revenue", [](EditorAnalytics& p) { p.TrackAdRevenue(&kRevenue); },
                   "[MorvelSDK Analytics] TrackAdRevenue: AdRevenueData: Reward P U L"},
        EditorCase{"ConsentTrue",
                   [](EditorAnalytics& p) { p.SetAnalyticsTrackingConsentGranted(true); },
                   "[MorvelSDK Analytics] SetAnalyticsTrackingConsentGranted: True"},
        EditorCase{"AgeFalse", [](EditorAnalytics& p) { p.SetUserIsAboveRequiredAge(false); },
                   "[MorvelSDK Analytics] SetUserIsAboveRequiredAge: False"},
        EditorCase{"ResourceLogsNothing",
                   [](EditorAnalytics& p) {
                     p.TrackResourceEvent(ResourceFlowType::Source, "c", 1, "t", "i", nullptr);
                   },
                   nullptr},
        EditorCase{
            "ProgressionLogsNothing",
            [](EditorAnalytics& p) { p.TrackProgressionEvent(ProgressionStatus::Start, "e", "s"); },
            nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdk::test
