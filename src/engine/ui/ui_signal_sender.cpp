/*
 * Exposes both send operations to data by name and checks the sender's fields; both calls end in
 * UISignal::Send.
 */
#include "engine/ui/ui_signal_sender.h"

#include "engine/ui/ui_signal.h"

namespace ink {

INK_TYPE(UISignalSender, Component) {
  b.Method("Send", &UISignalSender::Send);
  b.Method("SendMessage", &UISignalSender::SendMessage);
}

void UISignalSender::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("category", category);
  f.Field("name", name);
  f.Field("message", message);
  // A name is required; an empty category is accepted as part of the stream's key.
  if (name.empty()) throw DataError(f.Where("name") + ": expected the signal's name");
}

void UISignalSender::Send() {
  UISignal::Send(category, name, message);
}

void UISignalSender::SendMessage(std::string text) {
  UISignal::Send(category, name, text);
}

}  // namespace ink
