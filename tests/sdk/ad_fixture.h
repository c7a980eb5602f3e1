#pragma once
// A started SDK whose ads provider and controllers a test drives.

#include "engine/services/service_clients.h"
#include "sdk/ad_mob_mediation.h"
#include "sdk_fixture.h"

namespace sdk::test {

class AdsTest : public SdkTest {
 protected:
  /// Adds the SDK; `arrange` runs before the start (settings of the ads service).
  void Start(int frames = 6) {
    AddSdk();
    Settle(frames);
  }
  AdMobMediation& AdMob() {
    return *dynamic_cast<AdMobMediation*>(MorvelSDK::Instance()->_morvelSDKs->Plugins()[2].get());
  }
  ink::services::AdsSettings& AdsSettings() { return Services().ads.Settings(); }
  ink::services::CallRecorder& AdsCalls() { return Services().ads.Recorder(); }
  int Loads(const char* format) {
    int n = 0;
    for (const auto& c : AdsCalls().Calls("Load")) n += c.Text("format") == format ? 1 : 0;
    return n;
  }
  /// Ends the pending back-off waits from another thread, then runs the frame that drains them
  /// and the frames that answer the loads they start.
  void EndWaits(int frames = 3) {
    timer->EndAll();
    Settle(frames);
  }
  /// The ad-revenue reports that reached ByteBrew.
  std::vector<ServiceCall> Revenue() {
    return Services().byteBrew.Recorder().Calls("TrackAdEvent");
  }
};

}  // namespace sdk::test
