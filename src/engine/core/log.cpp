/*
 * Passes each line to stderr and then to the registered sinks, all under one process-wide mutex
 * that also guards the sink table and the echo switch. A capture is such a sink: it registers when
 * constructed, copies lines into its own list under a second mutex, and unregisters when
 * destroyed. A write therefore takes the log's lock first and the capture's lock second.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>

#include "engine/core/utf8.h"

namespace ink {
namespace {

struct LogState {
  std::mutex mutex;
  // Keyed by rising ids, so sinks run in the order they were added.
  std::map<int, std::function<void(const LogLine&)>> sinks;
  int nextId = 1;
  bool echo = true;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
  // Mended where it enters: every sink and report after this sees valid UTF-8 only.
  LogLine line{level, ValidUtf8(text)};
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.text.c_str());
  for (auto& [id, sink] : s.sinks) sink(line);
}

int Log::AddSink(std::function<void(const LogLine&)> sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.sinks[id] = std::move(sink);
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // An unknown id erases nothing. Write holds this mutex while it calls sinks, so a sink must not
  // remove itself from inside its own call.
  s.sinks.erase(id);
}

void Log::SetEcho(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

LogCapture::~LogCapture() {
  // Waits for a write in progress on another thread, so no sink call can reach the members once
  // they are destroyed.
  Log::RemoveSink(id_);
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const LogLine& l : lines_)
    if (l.level == level && l.text == text) return true;
  return false;
}

bool LogCapture::Contains(std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (const LogLine& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const LogLine& l : lines_) n += l.level == level;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace ink
