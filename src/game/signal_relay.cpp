/*
 * Observes sent signals from creation to destruction and forwards the message of those matching
 * both category and name.
 */
#include "game/signal_relay.h"

#include "engine/ui/ui_signal.h"

namespace ink {

INK_TYPE(SignalRelay, Component) {}

void SignalRelay::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("category", category);
  f.Field("signalName", signalName);
  f.Field("onSignal", onSignal);
}

void SignalRelay::OnCreated() {
  // The observer holds a Ref, not a raw pointer, so it can tell when the relay is gone.
  Ref<SignalRelay> self = this;
  observer_ = UISignalStream::AddSentObserver([self](const UISignal& s) {
    SignalRelay* relay = self.Get();
    if (!relay || !relay->IsActiveAndEnabled()) return;
    if (s.category == relay->category && s.name == relay->signalName)
      relay->onSignal.Invoke(s.message);
  });
}

void SignalRelay::OnDestroyed() {
  // Zero means that no observer is registered.
  if (observer_) UISignalStream::RemoveSentObserver(observer_);
  observer_ = 0;
}

}  // namespace ink
