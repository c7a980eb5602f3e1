#pragma once
// The framework's configuration asset, handed out by the registry as the one AppConfig: which
// levels the gated logger (AppLogs) lets through.
//
// In data: {"name": "AppConfig", "type": "AppConfig", "fields": {"logType": 7}}

#include "engine/core/asset.h"
#include "framework/data_getter.h"

namespace ink {

/// Log levels as bits of a mask; 7 enables all three.
enum class AppLogType { None = 0, Info = 1, Warning = 2, Error = 4 };

class AppConfig : public Asset, public IGetterSingleton {
  INK_OBJECT(AppConfig, Asset)
 public:
  /// Stored with the asset; nothing reads it.
  bool deleteAllStoredSettings = false;
  /// The AppLogType bits that unforced log lines may use.
  int logType = 7;

  void Serialize(Fields& f) override;
};

}  // namespace ink
