/*
 * Builds the plug-in list and filters it by contract. The registry owns the plug-ins; the views
 * hand out raw pointers that are valid only while it lives. Each view is a new vector made by
 * OfKind, so changing one leaves the registry alone.
 */
#include "sdk/morvel_sdks.h"

#include "sdk/ad_mob_mediation.h"
#include "sdk/byte_brew_analytics.h"
#include "sdk/firebase_analytics_analytics.h"
#include "sdk/firebase_init.h"
#include "sdk/game_analytics_analytics.h"

namespace sdk {
namespace {

// A plug-in with two contracts appears in both views. The contracts inherit the marker virtually,
// so a static_cast could not do this downcast.
template <class T>
std::vector<T*> OfKind(const std::vector<std::unique_ptr<IMorvelSDKPlugin>>& plugins) {
  std::vector<T*> out;
  for (const auto& p : plugins)
    if (auto t = dynamic_cast<T*>(p.get())) out.push_back(t);
  return out;
}

}  // namespace

// MorvelSDK::OnStarted initializes the start-up plug-ins in this order.
MorvelSDKs::MorvelSDKs() {
  plugins_.push_back(std::make_unique<GameAnalyticsAnalytics>());
  plugins_.push_back(std::make_unique<FirebaseInit>());
  plugins_.push_back(std::make_unique<AdMobMediation>());
  plugins_.push_back(std::make_unique<FirebaseAnalyticsAnalytics>());
  plugins_.push_back(std::make_unique<ByteBrewAnalytics>());
}

MorvelSDKs::MorvelSDKs(std::vector<std::unique_ptr<IMorvelSDKPlugin>> plugins)
    : plugins_(std::move(plugins)) {}

std::vector<IInitiable*> MorvelSDKs::Initiables() const {
  return OfKind<IInitiable>(plugins_);
}
std::vector<IAnalytics*> MorvelSDKs::Analytics() const {
  return OfKind<IAnalytics>(plugins_);
}
std::vector<IMediation*> MorvelSDKs::Mediations() const {
  return OfKind<IMediation>(plugins_);
}

}  // namespace sdk
