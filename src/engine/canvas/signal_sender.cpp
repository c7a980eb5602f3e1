/*
 * Passes three strings read from data to UISignal::Send; registering Send by name lets a
 * BoundEvent call it.
 */
#include "engine/canvas/signal_sender.h"

#include "engine/ui/ui_signal.h"

namespace ink {

void SignalSender::Send() {
  UISignal::Send(category, signalName, message);
}

void SignalSender::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("category", category);
  f.Field("signalName", signalName);
  f.Field("message", message);
}

INK_TYPE(SignalSender, Component) {
  b.Method("Send", &SignalSender::Send);
}

}  // namespace ink
