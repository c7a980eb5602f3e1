#include "framework/app_logs.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "framework/data_getter.h"

namespace ink {
namespace {

// A bound call hands the message as its argument: a text, or nothing for an empty message.
std::string MessageOf(const Value& v, const char* operation) {
  if (std::holds_alternative<std::monostate>(v)) return {};
  if (auto text = std::get_if<std::string>(&v)) return *text;
  throw CallError(std::string("argument of ") + operation + " does not fit: expected a text");
}

// The mask a fresh AppConfig has; used when the registry holds none.
constexpr int kDefaultMask = 7;

}  // namespace

INK_TYPE(AppLogs, Asset) {
  // On the asset these never force; the static forms take the flag.
  b.RawMethod("Info", 1, [](AppLogs&, const Value& v) { AppLogs::Info(MessageOf(v, "Info")); });
  b.RawMethod("Warning", 1,
              [](AppLogs&, const Value& v) { AppLogs::Warning(MessageOf(v, "Warning")); });
  b.RawMethod("Error", 1, [](AppLogs&, const Value& v) { AppLogs::Error(MessageOf(v, "Error")); });
  b.RawMethod("InfoForce", 1,
              [](AppLogs& a, const Value& v) { a.InfoForce(MessageOf(v, "InfoForce")); });
  b.RawMethod("WarningForce", 1,
              [](AppLogs& a, const Value& v) { a.WarningForce(MessageOf(v, "WarningForce")); });
  b.RawMethod("ErrorForce", 1,
              [](AppLogs& a, const Value& v) { a.ErrorForce(MessageOf(v, "ErrorForce")); });
}

void AppLogs::Info(std::string_view message, bool force) {
  _log(message, AppLogType::Info, force);
}

void AppLogs::Warning(std::string_view message, bool force) {
  _log(message, AppLogType::Warning, force);
}

void AppLogs::Error(std::string_view message, bool force) {
  _log(message, AppLogType::Error, force);
}

void AppLogs::_log(std::string_view message, AppLogType logType, bool force) {
  // Looked up on every call, forced or not, so a change of logType applies from the next line.
  AppConfig* config = Singleton<DataGetter>::Instance()->GetSingleton<AppConfig>();
  int mask = config ? config->logType : kDefaultMask;
  int level = static_cast<int>(logType);
  if (!force && ((level & ~mask) != 0 || !World::Current().isDevelopmentBuild)) return;
  std::string text = _decorateMessage(message, logType);
  switch (logType) {
    case AppLogType::Warning:
      Log::Warning(text);
      break;
    case AppLogType::Error:
      Log::Error(text);
      break;
    default:
      Log::Info(text);
      break;
  }
}

std::string AppLogs::_decorateMessage(std::string_view message, AppLogType logType) {
  const char* colour = logType == AppLogType::Warning ? "yellow"
                       : logType == AppLogType::Error ? "red"
                                                      : "cyan";
  return std::string("<color=") + colour + ">" + std::string(message) + "</color>";
}

}  // namespace ink
