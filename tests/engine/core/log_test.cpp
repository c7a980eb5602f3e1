// The engine log: levels, capture, and lines from many threads at once.

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace ink {
namespace {

// Sends lines to the engine log and reads them back through a LogCapture, which sees lines logged
// while it exists. The tests cover matching by level and by part of the text, writes from several
// threads, and the repair of malformed UTF-8 before a line reaches a sink. Echo is switched off
// first in each test.
TEST(Log, CaptureSeesLinesWithTheirLevels) {
  Log::SetEcho(false);
  LogCapture capture;
  Log::Info("hello");
  Log::Warning("Key X not found");
  Log::Error("boom");
  EXPECT_TRUE(capture.Has(LogLevel::Warning, "Key X not found"));
  EXPECT_FALSE(capture.Has(LogLevel::Info, "Key X not found"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains("ell"));
}

TEST(LogThreads, LinesFromManyThreadsAreAllKeptWhole) {
  Log::SetEcho(false);
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i)
        Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  // All threads must finish before the count, or the total of 8 * 200 = 1600 could be read too
  // early.
  for (auto& th : threads) th.join();
  EXPECT_EQ(capture.Count(LogLevel::Info), 1600);
  EXPECT_TRUE(capture.Has(LogLevel::Info, "thread 7 line 199"));
}

// Text from damaged files reaches the log (a corrupt save quoted in an error); sinks such as the
// headless report's JSON writer must only ever see valid UTF-8.
struct Utf8Case {
  const char* name;
  std::string text;
  std::string logged;
};
void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

// The UTF-8 form of U+FFFD, the replacement character. It must stay above the table, whose
// initializers use it.
const std::string kFffd = "\xEF\xBF\xBD";
// A sequence that starts well but is cut short becomes one mark, and the byte that broke it is
// kept: the z survives. Where the second byte can never follow the first, as in overlong forms and
// surrogates, each byte gets its own mark. StrayByte splits its literal because the hex escape
// would otherwise take in the b.
const Utf8Case kUtf8Cases[] = {
    {"ValidTextIsKept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x9D",
     "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x9D"},
    {"StrayByte",
     "a\xFF"
     "b",
     "a" + kFffd + "b"},
    {"LoneContinuation", "\x80x", kFffd + "x"},
    {"CutAtTheEnd", "ab\xE2\x82", "ab" + kFffd},
    {"CutBeforeAscii", "\xF0\x9F\x90z", kFffd + "z"},
    {"OverlongSlash", "\xC0\xAF", kFffd + kFffd},
    {"OverlongThreeBytes", "\xE0\x80\xAF", kFffd + kFffd + kFffd},
    {"Surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd},
    {"BeyondU10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
    {"CorruptSaveQuote", "cannot be parsed (last read: '\"\xFF\xFE')",
     "cannot be parsed (last read: '\"" + kFffd + kFffd + "')"},
};

class LogUtf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(LogUtf8, EverySinkSeesValidUtf8) {
  Log::SetEcho(false);
  LogCapture capture;
  Log::Warning(GetParam().text);
  // An assertion rather than an expectation, since the next line indexes the first element.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text, GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Lines, LogUtf8, ::testing::ValuesIn(kUtf8Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink
