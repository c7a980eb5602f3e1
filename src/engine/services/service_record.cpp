#include "engine/services/service_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <nlohmann/json.hpp>

#include "engine/core/user_files.h"
#include "engine/core/world.h"

namespace ink::services {
namespace {

// An empty path means not chosen yet, and "-" means no log; `mutex` guards the path and the
// writing.
struct LogFile {
  std::mutex mutex;
  std::string path;
};

std::atomic<long long> g_sequence{0};
// Workers cannot read the World's frame while the main thread runs one.
std::atomic<long long> g_workerFrame{0};

// Never destroyed: a worker thread may still log while the process exits, and a destroyed
// path would send its line to a file with a garbage name.
LogFile& File() {
  static LogFile* file = new LogFile;
  return *file;
}

nlohmann::ordered_json ToJson(const ServiceValue& v) {
  if (auto b = std::get_if<bool>(&v)) return *b;
  if (auto i = std::get_if<long long>(&v)) return *i;
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto s = std::get_if<std::string>(&v)) return *s;
  return nullptr;
}

nlohmann::ordered_json ToJson(const std::vector<ServiceArg>& args) {
  auto out = nlohmann::ordered_json::array();
  // Each argument becomes a pair, such as ["ok",true], which keeps the order and any repeated
  // names.
  for (const ServiceArg& a : args) out.push_back({a.name, ToJson(a.value)});
  return out;
}

// The folder comes from the World only on the main thread, where the World lives.
void ResolvePathOnMainThread(LogFile& f) {
  if (!f.path.empty() || !World::HasCurrent()) return;
  std::string folder = World::Current().dataFolder;
  f.path = (folder.empty() ? std::string(".") : folder) + "/service_events.jsonl";
}

// Appends one line whole or not at all: a write cut short (a full disk) is taken back, so a
// reader never meets half a line. A file that ends inside a line (an earlier run killed, or a
// disk full when even taking back failed) gets its line ended first, so this event starts its
// own. Opening never waits: a FIFO without a reader is skipped.
void AppendLine(const std::string& path, const std::string& line) {
  int fd =
      ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return;  // a log that cannot be written is not the game's failure
  struct stat st {};
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char last = '\n';
  if (regular && st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
  std::string text = (last == '\n' ? "" : "\n") + line + '\n';
  bool whole = WriteAllTo(fd, text);
  // Should even taking back fail, the next line starts by ending this one.
  if (!whole && regular) whole = ::ftruncate(fd, st.st_size) == 0;
  ::close(fd);
}

void WriteLine(const ServiceCall& call, bool onMainThread) {
  LogFile& f = File();
  std::lock_guard lock(f.mutex);
  if (onMainThread) ResolvePathOnMainThread(f);
  if (f.path.empty() || f.path == "-") return;
  nlohmann::ordered_json line;
  line["n"] = call.seq;
  line["frame"] = call.frame;
  line["service"] = call.service;
  line["call"] = call.op;
  line["args"] = ToJson(call.args);
  if (call.params) line["params"] = ToJson(*call.params);
  AppendLine(f.path, line.dump());
}

}  // namespace

// Returns the first match, or null; the pointer is valid while the call and its arguments are
// unchanged.
const ServiceValue* ServiceCall::Arg(std::string_view name) const {
  for (const ServiceArg& a : args)
    if (a.name == name) return &a.value;
  return nullptr;
}

std::string ServiceCall::Text(std::string_view name) const {
  const ServiceValue* v = Arg(name);
  if (!v) return "";
  auto s = std::get_if<std::string>(v);
  return s ? *s : "";
}

std::string ToText(const ServiceValue& value) {
  nlohmann::ordered_json j = ToJson(value);
  return j.is_string() ? j.get<std::string>() : j.dump();
}

bool CallRecorder::HasCall(std::string_view op) const {
  return std::find(callNames_.begin(), callNames_.end(), op) != callNames_.end();
}

void CallRecorder::Record(ServiceCall call) {
  assert(HasCall(call.op) && "a call missing from its client's list of call names");
  {
    std::lock_guard lock(mutex_);
    if (failOn_.count(call.op)) throw ServiceError(service_ + "." + call.op + " failed");
  }
  call.service = service_;
  call.seq = ++g_sequence;
  call.frame = World::HasCurrent() ? World::Current().GetTime().frameCount : 0;
  WriteLine(call, true);
  Append(std::move(call));
}

void CallRecorder::RecordFromWorker(ServiceCall call) {
  call.service = service_;
  call.seq = ++g_sequence;
  call.frame = g_workerFrame;
  WriteLine(call, false);
  Append(std::move(call));
}

void CallRecorder::Append(ServiceCall call) {
  // The number was drawn earlier without this lock, so calls from several threads may be stored
  // out of number order.
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

std::vector<ServiceCall> CallRecorder::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<ServiceCall> CallRecorder::Calls(std::string_view op) const {
  std::lock_guard lock(mutex_);
  std::vector<ServiceCall> out;
  for (const ServiceCall& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}

int CallRecorder::Count(std::string_view op) const {
  return static_cast<int>(Calls(op).size());
}

void CallRecorder::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void CallRecorder::FailOn(std::string op) {
  assert(HasCall(op) && "FailOn takes one of the client's call names");
  std::lock_guard lock(mutex_);
  failOn_.insert(std::move(op));
}

void CallRecorder::ClearFailures() {
  std::lock_guard lock(mutex_);
  failOn_.clear();
}

void CallRecorder::SetLogPath(std::string path) {
  LogFile& f = File();
  std::lock_guard lock(f.mutex);
  // Replaces the path for later lines; an empty one lets the next main-thread call choose the
  // World's folder again.
  f.path = std::move(path);
}

void CallRecorder::SetWorkerFrame(long long frame) {
  g_workerFrame = frame;
}

std::string CallRecorder::LogPath() {
  LogFile& f = File();
  std::lock_guard lock(f.mutex);
  return f.path;
}

}  // namespace ink::services
