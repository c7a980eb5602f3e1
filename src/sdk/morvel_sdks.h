#pragma once
// The fixed plug-in registry: five plug-ins made at construction, in this order: the
// GameAnalytics provider, the remote-services start-up, the ads provider, the Firebase Analytics
// provider, the ByteBrew provider. The views keep one kind each, in registry order, and walk the
// list again every time they are asked.

#include <memory>
#include <vector>

#include "sdk/i_analytics.h"
#include "sdk/i_mediation.h"
#include "sdk/morvel_sdk_plugin.h"

namespace sdk {

class MorvelSDKs {
 public:
  /// The fixed registry.
  MorvelSDKs();
  /// Tests: a registry of the given plug-ins.
  explicit MorvelSDKs(std::vector<std::unique_ptr<IMorvelSDKPlugin>> plugins);

  const std::vector<std::unique_ptr<IMorvelSDKPlugin>>& Plugins() const { return plugins_; }
  std::vector<IInitiable*> Initiables() const;
  std::vector<IAnalytics*> Analytics() const;
  std::vector<IMediation*> Mediations() const;

 private:
  std::vector<std::unique_ptr<IMorvelSDKPlugin>> plugins_;
};

}  // namespace sdk
