#pragma once
// The set of outside-service clients that the SDK layer calls: the simulated analytics,
// remote-services and ads clients, and the real-time timer. The app owns one for its run (tests
// one per test), makes it the one in use, configures it from the services' settings file, and
// shuts it down before anything its threads touch goes. Nothing with a thread behind it is a
// static: the clients live and end with their owner.

#include <memory>
#include <string>

#include "engine/services/ads_client.h"
#include "engine/services/byte_brew_client.h"
#include "engine/services/firebase_analytics_client.h"
#include "engine/services/firebase_app_client.h"
#include "engine/services/game_analytics_client.h"
#include "engine/services/remote_config_client.h"
#include "engine/services/simulated_clock.h"
#include "engine/services/timer.h"

namespace ink::services {

struct ServiceClients {
  ServiceClients() = default;
  ServiceClients(const ServiceClients&) = delete;
  ServiceClients& operator=(const ServiceClients&) = delete;
  /// Shuts down; stops being the clients in use.
  ~ServiceClients();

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
  /// Ends every request and wait still pending without its call (nothing more is posted) and
  /// joins every worker and timer thread; later requests never end. Main thread, at the end of
  /// the run, before what the threads touch is destroyed.
  void Shutdown();
  /// Every call of every client, in the order they were made (for reports of a headless run).
  std::vector<ServiceCall> AllCalls();

  /// From now on the remote-services delays and the timer's waits count simulated time, which
  /// BetweenFrames moves on (headless runs). Main thread, before the first request.
  void RunOnSimulatedClock();
  /// The simulated clock in use, or null when the clients run in real time.
  SimulatedClock* Clock() const { return clock_.get(); }
  /// Main thread, between two frames: `frame` has just ended, after `seconds` of unscaled time.
  /// On the simulated clock, moves it on and waits for the workers due by then; in real time,
  /// only notes the frame for what the workers record.
  void BetweenFrames(long long frame, double seconds);

 private:
  std::shared_ptr<SimulatedClock> clock_;
};

/// Makes `clients` the ones in use (null: none); their owner keeps them alive meanwhile.
void UseServices(ServiceClients* clients);
/// The clients in use; asking with none in use is a programmer error. Main thread (workers keep
/// what they need from the request).
ServiceClients& Services();
bool HasServices();

/// Configures `clients` from a settings file (JSON). A relative "fetchFile" is taken from the
/// settings file's folder. Bad data throws DataError naming the file, the JSON path and what was
/// expected; a missing file throws too.
void LoadServiceSettings(const std::string& path, ServiceClients& clients);

}  // namespace ink::services
