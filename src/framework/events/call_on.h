#pragma once
// CallOn: raises its event at one chosen moment of its object's life, or on request
// (optionally after a delay). Its receivers are wired in data.

#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace ink {

enum class CallOnType {
  OnCreated = 0,
  OnStarted = 1,
  OnDestroyed = 2,
  OnActivated = 3,
  Call = 4,
  OnAppPause = 5,
  OnAppFocus = 6
};

class CallOn : public Component {
  INK_OBJECT(CallOn, Component)
 public:
  CallOnType callOn = CallOnType::OnCreated;
  BoundEvent gameEvent;

  /// Fires the Call kind.
  void Call();
  /// Fires the Call kind after that many milliseconds of scaled game time; several may run.
  void CallWithDelay(int millisecondsDelay);

  void Serialize(Fields& f) override;
  void OnCreated() override { Fire(CallOnType::OnCreated); }
  void OnStarted() override { Fire(CallOnType::OnStarted); }
  void OnDestroyed() override { Fire(CallOnType::OnDestroyed); }
  void OnActivated() override { Fire(CallOnType::OnActivated); }
  void OnAppPause(bool paused) override {
    if (paused) Fire(CallOnType::OnAppPause);
  }
  void OnAppFocus(bool focused) override {
    if (focused) Fire(CallOnType::OnAppFocus);
  }

 private:
  void Fire(CallOnType kind);
};

/// BoolVarCall: raises onTrue or onFalse according to a boolean variable.
class BoolVariable;
class BoolVarCall : public Component {
  INK_OBJECT(BoolVarCall, Component)
 public:
  BoolVariable* variable = nullptr;
  BoundEvent onTrue;
  BoundEvent onFalse;
  void Call();
  void Serialize(Fields& f) override;
};

}  // namespace ink
