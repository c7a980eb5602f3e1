#pragma once
// The gated logger: info, warning and error lines wrapped in a colour tag ("<color=cyan>",
// "yellow", "red"). Unless forced, a line is written only in a development build and only when
// its level is in AppConfig.logType, read from the registry on every call. Main thread only.
//
// Bound events reach the asset's operations by name: "Info", "Warning", "Error" (never forced)
// and "InfoForce", "WarningForce", "ErrorForce", each taking the message (none means empty).

#include <string>
#include <string_view>

#include "engine/core/asset.h"
#include "framework/app_config.h"

namespace ink {

class AppLogs : public Asset {
  INK_OBJECT(AppLogs, Asset)
 public:
  /// Writes `message` at info level through the gate (past it when `force`).
  static void Info(std::string_view message, bool force = false);
  static void Warning(std::string_view message, bool force = false);
  static void Error(std::string_view message, bool force = false);

  void InfoForce(std::string message) { Info(message, true); }
  void WarningForce(std::string message) { Warning(message, true); }
  void ErrorForce(std::string message) { Error(message, true); }

 private:
  static void _log(std::string_view message, AppLogType logType, bool force);
  static std::string _decorateMessage(std::string_view message, AppLogType logType);
};

}  // namespace ink
