#pragma once
// Simulated Firebase Analytics client: log an event with or without parameters (each a text or
// a 64-bit float), and enable or disable collection. Every call is recorded (see
// CallRecorder). Main thread only.

#include <string>
#include <vector>

#include "engine/services/service_record.h"

namespace ink::services {

class FirebaseAnalyticsClient {
 public:
  /// The client's predefined names.
  static constexpr const char* kEventAppOpen = "app_open";
  static constexpr const char* kParameterValue = "value";

  CallRecorder& Recorder() { return recorder_; }

  void LogEvent(const std::string& name);
  /// Parameters hold a text or a double each, in order.
  void LogEvent(const std::string& name, const std::vector<ServiceArg>& parameters);
  void SetAnalyticsCollectionEnabled(bool enabled);
  bool CollectionEnabled() const { return collection_; }

 private:
  CallRecorder recorder_{"FirebaseAnalytics", {"LogEvent", "SetAnalyticsCollectionEnabled"}};
  bool collection_ = true;
};

}  // namespace ink::services
