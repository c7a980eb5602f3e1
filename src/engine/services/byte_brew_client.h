#pragma once
// Simulated ByteBrew client: initialise, push notifications, custom events with text parameter
// maps, progression events, ad events and the tracking switch. Every call is recorded (see
// CallRecorder). Main thread only.

#include <string>
#include <utility>
#include <vector>

#include "engine/services/service_record.h"

namespace ink::services {

enum class ByteBrewProgressionType { Started, Completed, Failed };
enum class ByteBrewAdType { Interstitial, Reward, Banner };

const char* ByteBrewProgressionName(ByteBrewProgressionType type);
const char* ByteBrewAdTypeName(ByteBrewAdType type);

class ByteBrewClient {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  CallRecorder& Recorder() { return recorder_; }

  void InitializeByteBrew();
  void StartPushNotifications();
  /// A custom event with its name only.
  void NewCustomEvent(const std::string& eventName);
  /// A custom event with a parameter map (possibly empty), in the map's order.
  void NewCustomEvent(const std::string& eventName, const Parameters& parameters);
  void NewProgressionEvent(ByteBrewProgressionType type, const std::string& environment,
                           const std::string& stage);
  void NewProgressionEvent(ByteBrewProgressionType type, const std::string& environment,
                           const std::string& stage, const std::string& value);
  void TrackAdEvent(ByteBrewAdType type, const std::string& location, const std::string& adId,
                    const std::string& provider);
  void RestartTracking();
  void StopTracking();
  bool Tracking() const { return tracking_; }

 private:
  CallRecorder recorder_{
      "ByteBrew",
      {"InitializeByteBrew", "StartPushNotifications", "NewCustomEvent", "NewProgressionEvent",
       "TrackAdEvent", "RestartTracking", "StopTracking"}};
  bool tracking_ = true;
};

}  // namespace ink::services
