#pragma once
// The process-wide set of outside-service clients that the SDK layer calls: the simulated
// analytics, remote-services and ads clients, and the real-time timer. The app configures them
// from the services' settings file; tests reset them and set them up in code.

#include <memory>
#include <string>

#include "engine/services/ads_client.h"
#include "engine/services/byte_brew_client.h"
#include "engine/services/firebase_analytics_client.h"
#include "engine/services/firebase_app_client.h"
#include "engine/services/game_analytics_client.h"
#include "engine/services/remote_config_client.h"
#include "engine/services/timer.h"

namespace ink::services {

struct ServiceClients {
  GameAnalyticsClient gameAnalytics;
  ByteBrewClient byteBrew;
  FirebaseAnalyticsClient firebaseAnalytics;
  FirebaseAppClient firebaseApp;
  CrashlyticsClient crashlytics;
  RemoteConfigClient remoteConfig;
  AdsClient ads;
  /// The timer of real-time waits (a ThreadTimer at real time unless replaced).
  std::unique_ptr<Timer> timer = std::make_unique<ThreadTimer>();

  /// Waits for every worker thread of the remote-services clients.
  void Join();
  /// Every call of every client, in the order they were made (for reports of a headless run).
  std::vector<ServiceCall> AllCalls();
};

/// The clients in use. Main thread (workers keep what they need from the request).
ServiceClients& Services();
/// Replaces every client with a fresh one, after joining the old ones' threads (tests).
void ResetServices();

/// Configures `clients` from a settings file (JSON). A relative "fetchFile" is taken from the
/// settings file's folder. Bad data throws DataError naming the file, the JSON path and what was
/// expected; a missing file throws too.
void LoadServiceSettings(const std::string& path, ServiceClients& clients);

}  // namespace ink::services
