/*
 * Turns calendar dates into a microsecond count and back, by integer arithmetic on 400-year blocks
 * of days. Now and FromText both build their result through FromParts, and ToText undoes it. One
 * optional fake moment, shared by the whole process, overrides the system clock in Now;
 * FakeClockScope saves and restores it, so nested scopes must end in reverse order of creation.
 */
#include "engine/core/clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace ink {
namespace {

constexpr long long kMicrosPerSecond = 1000000;
constexpr long long kSecondsPerDay = 86400;

std::optional<DateTime>& Fake() {
  static std::optional<DateTime> fake;
  return fake;
}

// Days since 1970-01-01 of a proleptic Gregorian date (valid for every year).
long long DaysFromCivil(long long y, int m, int d) {
  // January and February count as the end of the previous year, which puts the leap day last:
  // 1970-01-01 becomes day 306 of year 1969.
  y -= m <= 2;
  long long era = (y >= 0 ? y : y - 399) / 400;
  long long yoe = y - era * 400;
  // With months counted from March as 0, the formula gives the days before each: 31 for April, 61
  // for May.
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  long long year;
  int month;
  int day;
};

Civil CivilFromDays(long long z) {
  z += 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  // Takes out the leap days gathered so far, so that dividing by 365 gives the right year of the
  // era.
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Months 10 and 11 of the shifted year are January and February, which belong to the next
  // calendar year.
  return {yoe + era * 400 + (m <= 2), m, d};
}

// Rounds down where plain division rounds towards zero, so moments before 1970 split correctly: -1
// microsecond becomes second -1 plus 999999 microseconds.
long long FloorDiv(long long a, long long b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

int DaysInMonth(long long year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Reads exactly `width` digits at `pos`; -1 when they are not all digits.
long long Digits(std::string_view text, size_t pos, size_t width) {
  if (pos + width > text.size()) return -1;
  long long v = 0;
  for (size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int microsecond) {
  // Time parts out of range simply carry: hour 24 lands on 00:00 of the next day.
  long long seconds =
      DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
  return {seconds * kMicrosPerSecond + microsecond};
}

DateTime DateTime::AddSeconds(double seconds) const {
  return {micros + std::llround(seconds * kMicrosPerSecond)};
}

DateTime Clock::Now() {
  if (Fake()) return *Fake();
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  // The local calendar fields are packed as if no zone existed, so the count follows the wall
  // clock rather than UTC.
  DateTime t = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec);
  t.micros += ts.tv_nsec / 1000;
  return t;
}

void Clock::SetFakeNow(DateTime now) {
  Fake() = now;
}
void Clock::ClearFakeNow() {
  Fake().reset();
}
bool Clock::HasFakeNow() {
  return Fake().has_value();
}

std::string Clock::ToText(DateTime t) {
  long long seconds = FloorDiv(t.micros, kMicrosPerSecond);
  long long micros = t.micros - seconds * kMicrosPerSecond;
  long long days = FloorDiv(seconds, kSecondsPerDay);
  long long inDay = seconds - days * kSecondsPerDay;
  Civil c = CivilFromDays(days);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%06lld", c.year, c.month,
                c.day, inDay / 3600, inDay / 60 % 60, inDay % 60, micros);
  return buf;
}

std::optional<DateTime> Clock::FromText(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS[.ffffff]
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  long long year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  long long hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  // Must follow the month check, because DaysInMonth indexes its table with month - 1.
  if (day > DaysInMonth(year, static_cast<int>(month))) return std::nullopt;
  long long micros = 0;
  if (text.size() > 19) {
    size_t width = text.size() - 20;
    if (text[19] != '.' || width > 6) return std::nullopt;
    micros = width == 0 ? 0 : Digits(text, 20, width);
    if (micros < 0) return std::nullopt;
    // Scales a short fraction to microseconds: ".5" reads as 5 and becomes 500000.
    for (size_t i = width; i < 6; ++i) micros *= 10;
  }
  return DateTime::FromParts(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                             static_cast<int>(hour), static_cast<int>(minute),
                             static_cast<int>(second), static_cast<int>(micros));
}

double Clock::SecondsBetween(DateTime from, DateTime to) {
  return static_cast<double>(to.micros - from.micros) / kMicrosPerSecond;
}

// The old fake is copied before the body overwrites it; if it was empty, the destructor brings the
// real clock back.
FakeClockScope::FakeClockScope(DateTime now) : saved_(Fake()) {
  Clock::SetFakeNow(now);
}

FakeClockScope::~FakeClockScope() {
  Fake() = saved_;
}

void FakeClockScope::Advance(double seconds) {
  Clock::SetFakeNow(Clock::Now().AddSeconds(seconds));
}

}  // namespace ink
