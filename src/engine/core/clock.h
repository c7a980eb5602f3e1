#pragma once
// The device's local date and time (the wall clock, without a zone), a stable text form for
// saving it, and differences in seconds. Tests set a fake "now" so that time spent away from the
// game can be staged. Main thread only.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace ink {

/// A local date and time to the microsecond.
struct DateTime {
  /// Microseconds since 1970-01-01 00:00:00 on the local wall clock.
  long long micros = 0;

  /// The moment of the given local calendar date and time; the parts are not range-checked.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int microsecond = 0);
  /// This moment moved by `seconds` (negative goes back), to the microsecond.
  DateTime AddSeconds(double seconds) const;
  auto operator<=>(const DateTime&) const = default;
};

class Clock {
 public:
  /// The local date and time now, or the fake one while it is set.
  static DateTime Now();
  /// Makes Now() answer `now` until ClearFakeNow (tests).
  static void SetFakeNow(DateTime now);
  static void ClearFakeNow();
  static bool HasFakeNow();

  /// "2026-12-27T16:15:19.123456": fixed width, sorts as it reads.
  static std::string ToText(DateTime t);
  /// Reads the form ToText writes (the fraction may have 0 to 6 digits); nothing when the text
  /// is not a valid date and time.
  static std::optional<DateTime> FromText(std::string_view text);
  /// `to` minus `from` in seconds: negative when `to` lies before `from`.
  static double SecondsBetween(DateTime from, DateTime to);
};

/// Sets a fake "now" for the life of the guard and restores what was there before.
class FakeClockScope {
 public:
  explicit FakeClockScope(DateTime now);
  ~FakeClockScope();
  FakeClockScope(const FakeClockScope&) = delete;
  FakeClockScope& operator=(const FakeClockScope&) = delete;
  /// Moves the fake "now" on by `seconds`.
  void Advance(double seconds);

 private:
  std::optional<DateTime> saved_;
};

}  // namespace ink
