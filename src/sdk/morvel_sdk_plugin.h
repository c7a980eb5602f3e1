#pragma once
// The plug-in contracts of the SDK layer: the marker every registry element carries, and the
// start-up contract of the plug-ins that have a start-up step.

#include <functional>

namespace sdk {

/// A parameterless action; an empty one counts as absent.
using Callback = std::function<void()>;

/// Marker of the plug-ins that the registry holds.
class IMorvelSDKPlugin {
 public:
  virtual ~IMorvelSDKPlugin() = default;
};

class IInitiable : public virtual IMorvelSDKPlugin {
 public:
  /// True once the plug-in has completed its start-up.
  virtual bool IsInitialized() const = 0;
  /// Main thread: starts the plug-in. `onInitialized` is called once, on the main thread, when
  /// the start-up has completed (possibly before this returns); never when it fails.
  virtual void Initialize(Callback onInitialized) = 0;
};

}  // namespace sdk
