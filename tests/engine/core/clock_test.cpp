/*
 * Checks the conversion of moments to text and back, arithmetic in seconds, and the two sources of
 * the current time: a scoped fake and the device's local clock. Moments are built from calendar
 * parts, so the expected values do not depend on the parser under test. The fake clock and the TZ
 * variable are process-wide, so the tests that change them must put them back before they end.
 */
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace ink {
namespace {

TEST(Clock, TextRoundTripsAndSortsAsItReads) {
  const DateTime moments[] = {
      DateTime::FromParts(2026, 12, 27, 16, 15, 19, 123456),
      DateTime::FromParts(1970, 1, 1),
      DateTime::FromParts(1969, 12, 31, 23, 59, 59, 999999),
      DateTime::FromParts(2000, 2, 29, 0, 0, 0),
      DateTime::FromParts(2100, 3, 1, 12, 0, 1),
      DateTime::FromParts(1, 1, 1),
      DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999999),
  };
  // The text has a fixed width: 10 characters of date, the T, 8 of time, the point and 6 digits of
  // microseconds make 26. Padding keeps year 1 as wide as year 9999, which is what lets plain
  // string comparison follow time order.
  for (DateTime t : moments) {
    std::string text = Clock::ToText(t);
    ASSERT_EQ(text.size(), 26u) << text;
    EXPECT_EQ(Clock::FromText(text), t) << text;
  }
  EXPECT_EQ(Clock::ToText(moments[0]), "2026-12-27T16:15:19.123456");
  EXPECT_EQ(Clock::ToText(moments[2]), "1969-12-31T23:59:59.999999");
  EXPECT_LT(Clock::ToText(moments[2]), Clock::ToText(moments[1]));
}

TEST(Clock, ReadsShorterFractions) {
  EXPECT_EQ(Clock::FromText("2026-01-02T03:04:05"), DateTime::FromParts(2026, 1, 2, 3, 4, 5));
  // The digits are a decimal fraction, not a count of microseconds: .5 is half a second, 500000.
  EXPECT_EQ(Clock::FromText("2026-01-02T03:04:05.5"),
            DateTime::FromParts(2026, 1, 2, 3, 4, 5, 500000));
  EXPECT_EQ(Clock::FromText("2026-01-02T03:04:05."), DateTime::FromParts(2026, 1, 2, 3, 4, 5));
}

TEST(Clock, RefusesTextThatIsNoDate) {
  for (const char* bad : {"", "yesterday", "2026-13-01T00:00:00", "2026-02-29T00:00:00",
                          "2026-04-31T00:00:00", "2026-01-01T24:00:00", "2026-01-01T00:60:00",
                          "2026-01-01 00:00:00", "2026-01-01T00:00:00.1234567",
                          "2026-01-01T00:00:00Z", "2026-01-01T00:00:0x", "-026-01-01T00:00:00"})
    EXPECT_FALSE(Clock::FromText(bad).has_value()) << bad;
  EXPECT_TRUE(Clock::FromText("2024-02-29T00:00:00").has_value());
}

TEST(Clock, DifferencesInSeconds) {
  DateTime a = DateTime::FromParts(2026, 12, 31, 23, 0, 0);
  DateTime b = DateTime::FromParts(2027, 1, 1, 1, 15, 10, 500000);
  // From 23:00:00 to 01:15:10.5 the next day is 7200 + 900 + 10.5 = 8110.5 seconds, the figure
  // that AddSeconds uses below to cross the year end in both directions.
  EXPECT_DOUBLE_EQ(Clock::SecondsBetween(a, b), 2 * 3600 + 15 * 60 + 10.5);
  EXPECT_DOUBLE_EQ(Clock::SecondsBetween(b, a), -(2 * 3600 + 15 * 60 + 10.5));
  EXPECT_EQ(a.AddSeconds(8110.5), DateTime::FromParts(2027, 1, 1, 1, 15, 10, 500000));
  EXPECT_EQ(b.AddSeconds(-8110.5), a);
}

TEST(Clock, FakeNowIsScopedAndAdvances) {
  DateTime start = DateTime::FromParts(2026, 6, 1, 8, 0, 0);
  {
    FakeClockScope fake(start);
    EXPECT_EQ(Clock::Now(), start);
    fake.Advance(90);
    EXPECT_EQ(Clock::Now(), DateTime::FromParts(2026, 6, 1, 8, 1, 30));
    {
      FakeClockScope inner(DateTime::FromParts(2000, 1, 1));
      EXPECT_EQ(Clock::Now(), DateTime::FromParts(2000, 1, 1));
    }
    // Closing the inner scope brings back the outer fake time as it had been advanced, 08:01:30,
    // and not the 08:00:00 it began with.
    EXPECT_EQ(Clock::Now(), DateTime::FromParts(2026, 6, 1, 8, 1, 30));
  }
  EXPECT_FALSE(Clock::HasFakeNow());
}

// Now() follows the device's zone: the same instant read under zones five hours apart.
TEST(Clock, NowIsTheLocalWallClock) {
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::string previous = saved ? saved : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  DateTime utc = Clock::Now();
  setenv("TZ", "ABC-5", 1);  // five hours east of UTC
  tzset();
  DateTime east = Clock::Now();
  if (saved)
    setenv("TZ", previous.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  double apart = Clock::SecondsBetween(utc, east) - 5 * 3600;
  // The eastern clock is read second, so the remainder cannot be negative unless the clock itself
  // steps back.
  EXPECT_GE(apart, 0);
  EXPECT_LT(apart, 60);  // the two reads are a moment apart; only the zone differs
}

}  // namespace
}  // namespace ink
