/*
 * Registers the configuration asset and maps its two settings to data fields.
 */
#include "framework/app_config.h"

namespace ink {

INK_TYPE(AppConfig, Asset) {}

void AppConfig::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("deleteAllStoredSettings", deleteAllStoredSettings);
  f.Field("logType", logType);
}

}  // namespace ink
