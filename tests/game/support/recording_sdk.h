#pragma once
// An SDK plug-in that records what the game asks of analytics and ads, put into the SDK
// component in place of the fixed registry.

#include <memory>
#include <string>
#include <vector>

#include "sdk/i_analytics.h"
#include "sdk/i_mediation.h"
#include "sdk/mediation.h"
#include "sdk/morvel_sdk.h"
#include "sdk/morvel_sdks.h"

namespace ink::test {

class RecordingPlugin : public sdk::IAnalytics, public sdk::IMediation {
 public:
  void TrackProgressionEvent(sdk::ProgressionStatus status, const std::string& environment,
                             const std::string& stage) override {
    static const char* names[] = {"Undefined", "Start", "Complete", "Fail"};
    events.push_back(std::string(names[static_cast<int>(status)]) + " " + environment + " " +
                     stage);
  }
  void ShowInterstitialAd(sdk::Callback, sdk::Callback) override {
    interstitials.push_back(sdk::Mediation::InterstitialLocation());
  }
  std::vector<std::string> events;
  std::vector<std::string> interstitials;
};

/// Makes the SDK component (when none exists) and gives it a registry of one recording plug-in.
inline RecordingPlugin* InstallRecordingSdk() {
  auto plugin = std::make_unique<RecordingPlugin>();
  RecordingPlugin* raw = plugin.get();
  std::vector<std::unique_ptr<sdk::IMorvelSDKPlugin>> plugins;
  plugins.push_back(std::move(plugin));
  sdk::MorvelSDK::Instance()->_morvelSDKs = std::make_unique<sdk::MorvelSDKs>(std::move(plugins));
  return raw;
}

}  // namespace ink::test
