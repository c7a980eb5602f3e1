#pragma once
// A fresh SDK per test: fresh simulated services, an empty dispatcher queue, the facades' state
// as at process start, the event log in the test's folder, and a manual timer whose waits the
// test ends itself (from another thread, as the real timer would).

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/service_clients.h"
#include "sdk/ad_mob_mediation.h"
#include "sdk/analytics.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/mediation.h"
#include "sdk/morvel_sdk.h"
#include "sdk/remote_values.h"
#include "support/world_fixture.h"

namespace sdk::test {

using ink::services::ServiceCall;
using ink::services::Services;

/// Keeps every wait; the test ends them.
class ManualTimer : public ink::services::Timer {
 public:
  void After(long long ms, std::function<void()> done) override {
    std::lock_guard lock(mutex_);
    waits_.push_back({ms, std::move(done)});
  }
  /// The length of every wait asked for so far, in order.
  std::vector<long long> Durations() const {
    std::lock_guard lock(mutex_);
    std::vector<long long> out;
    for (const Wait& w : waits_) out.push_back(w.ms);
    return out;
  }
  int Pending() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Wait& w : waits_) n += w.done ? 1 : 0;
    return n;
  }
  /// Ends every pending wait, each on a thread of its own (joined before returning).
  void EndAll() {
    std::vector<std::function<void()>> due;
    {
      std::lock_guard lock(mutex_);
      for (Wait& w : waits_)
        if (w.done) due.push_back(std::exchange(w.done, nullptr));
    }
    for (auto& d : due) std::thread(d).join();
  }

 private:
  struct Wait {
    long long ms;
    std::function<void()> done;
  };
  mutable std::mutex mutex_;
  std::vector<Wait> waits_;
};

class SdkTest : public ink::test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ResetAll();
    ink::services::CallRecorder::SetLogPath((tempDir / "service_events.jsonl").string());
    auto t = std::make_unique<ManualTimer>();
    timer = t.get();
    Services().timer = std::move(t);
  }
  void TearDown() override {
    world.reset();
    ResetAll();
    WorldTest::TearDown();
  }
  static void ResetAll() {
    MainThreadDispatcher::ClearQueueForTests();
    Analytics::ResetForTests();
    Mediation::ResetForTests();
  }

  /// The SDK object of a scene: MorvelSDK with the remote-configuration and ads settings.
  MorvelSDK* AddSdk() {
    ink::SceneObject* o = world->CreateObject("SDK");
    auto* remote = o->AddComponent<FirebaseRemoteConfigSettings>();
    remote->longValues = {{"start_ads_level", 3}, {"ads_each_x_levels", 1}};
    auto* ads = o->AddComponent<AdMobSettings>();
    ads->androidInterstitialId = "inter-unit";
    ads->androidRewardedId = "reward-unit";
    ads->androidBannerId = "banner-unit";
    return o->AddComponent<MorvelSDK>();
  }
  /// Runs frames, first letting the remote-services workers finish (so their hand-over is in
  /// the queue before each frame's drain).
  void Settle(int frames = 12) {
    for (int i = 0; i < frames; ++i) {
      Services().Join();
      world->Frame(1.0f / 60.0f);
    }
  }
  /// The design events GameAnalytics received, by name, in order.
  static std::vector<std::string> Names(const std::vector<ServiceCall>& calls, const char* arg) {
    std::vector<std::string> out;
    for (const ServiceCall& c : calls) out.push_back(c.Text(arg));
    return out;
  }

  ManualTimer* timer = nullptr;
};

}  // namespace sdk::test
