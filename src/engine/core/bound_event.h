#pragma once
// An event whose calls are wired in data: a list of (target, method, argument). The target is a
// scene object's component or an asset; the method is one of its type's public methods by name.
// Code may add plain listeners too. A call whose target has been destroyed is skipped.
//
// In data:  "onClick": [{"object": "/UI/Listeners", "component": "UIGameListeners",
//                        "method": "RestartLevel"},
//                       {"asset": "Coins", "method": "SetValue", "arg": 50}]
// A call without "arg" receives the event's dynamic argument (when it is raised with one).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace ink {

struct BoundCall {
  Ref<EngineObject> target;
  std::string targetName;  // for error messages: the path or asset name from the data
  std::string method;
  Value arg;
  bool hasArg = false;
};

class BoundEvent {
 public:
  /// Raises every call in order, then the code listeners. A call that fails throws out of Invoke
  /// (CallError), like a failing listener would.
  void Invoke(const Value& dynamicArg = {}) const;
  void AddCall(BoundCall call) { calls_.push_back(std::move(call)); }
  void AddListener(std::function<void(const Value&)> listener) {
    listeners_.push_back(std::move(listener));
  }
  void Clear() {
    calls_.clear();
    listeners_.clear();
  }
  const std::vector<BoundCall>& Calls() const { return calls_; }
  /// A call by index, for loaders that set its target once the objects exist.
  BoundCall& CallAt(size_t index) { return calls_[index]; }
  bool Empty() const { return calls_.empty() && listeners_.empty(); }

 private:
  std::vector<BoundCall> calls_;
  std::vector<std::function<void(const Value&)>> listeners_;
};

}  // namespace ink
