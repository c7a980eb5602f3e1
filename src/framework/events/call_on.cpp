/*
 * Funnels the life-cycle hooks and the requests of CallOn through Fire, which lets just the
 * configured moment reach gameEvent. BoolVarCall has no such filter: each Call reads its variable
 * and raises one of two events.
 */
#include "framework/events/call_on.h"

#include <stdexcept>

#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/vars/observable_variable.h"

namespace ink {

INK_TYPE(CallOn, Component) {
  b.Method("Call", &CallOn::Call);
  b.Method("CallWithDelay", &CallOn::CallWithDelay);
}

INK_TYPE(BoolVarCall, Component) {
  b.Method("Call", &BoolVarCall::Call);
}

void CallOn::Serialize(Fields& f) {
  Super::Serialize(f);
  // The names below follow the numbers of CallOnType, 0 to 6.
  int kind = static_cast<int>(callOn);
  f.Enum(
      "callOn", kind,
      {"OnCreated", "OnStarted", "OnDestroyed", "OnActivated", "Call", "OnAppPause", "OnAppFocus"});
  callOn = static_cast<CallOnType>(kind);
  f.Field("gameEvent", gameEvent);
}

void CallOn::Fire(CallOnType kind) {
  if (kind == callOn) gameEvent.Invoke();
}

void CallOn::Call() {
  Fire(CallOnType::Call);
}

void CallOn::CallWithDelay(int millisecondsDelay) {
  // A task of the frame loop, not a routine of this component: it outlives deactivation.
  Ref<CallOn> self = this;
  // The lambda captures nothing: its object dies at the end of this statement, while parameters
  // are kept in the coroutine's own frame across the wait.
  RunTask([](Ref<CallOn> me, int ms) -> Routine {
    co_await WaitMs(ms);
    // The component may have been destroyed meanwhile, so it is looked up again; callOn is also
    // compared now, not at the time of the request.
    if (CallOn* c = me.Get()) c->Fire(CallOnType::Call);
  }(self, millisecondsDelay));
}

void BoolVarCall::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAsset(f, "variable", variable);
  f.Field("onTrue", onTrue);
  f.Field("onFalse", onFalse);
}

void BoolVarCall::Call() {
  if (!variable) throw std::runtime_error("BoolVarCall on " + Object().Name() + " has no variable");
  (variable->GetValue() ? onTrue : onFalse).Invoke();
}

}  // namespace ink
