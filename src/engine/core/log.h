#pragma once
// The engine log: info, warning and error lines, written to stderr and to any attached sink.
// Tests attach a LogCapture to read what was logged.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  /// Thread-safe; sinks run under the log's lock, so they must not log themselves. Bytes that
  /// are not UTF-8 are replaced by U+FFFD before any sink sees the line.
  static void Write(LogLevel level, std::string_view text);
  /// Adds a sink; returns its id for RemoveSink.
  static int AddSink(std::function<void(const LogLine&)> sink);
  static void RemoveSink(int id);
  /// Whether lines also go to stderr (off in tests that expect noise).
  static void SetEcho(bool echo);
  static const char* LevelName(LogLevel level);
};

/// Collects every line logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<LogLine> Lines() const;
  /// Whether some line at `level` equals `text` exactly.
  bool Has(LogLevel level, std::string_view text) const;
  /// Whether some line contains `part`.
  bool Contains(std::string_view part) const;
  int Count(LogLevel level) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace ink
