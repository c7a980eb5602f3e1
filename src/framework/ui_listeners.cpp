/*
 * Routes signals to listener methods by name. OnCreated makes one receiver and connects it to
 * streams as they are added; a signal arriving there goes to Dispatch, which walks the list and
 * calls the matching method registered with the listener's type.
 */
#include "framework/ui_listeners.h"

#include "engine/core/type_info.h"

namespace ink {

void UIListeners::AddListener(Component* listener) {
  listeners.emplace_back(listener);
}

void UIListeners::OnCreated() {
  Singleton<UIListeners>::OnCreated();
  // The handlers capture this handle instead of `this`, so one that runs after the dispatcher's
  // destruction finds null and does nothing.
  Ref<UIListeners> self(this);
  m_Receiver = std::make_shared<UISignalReceiver>([self](const UISignal& s) {
    if (UIListeners* d = self.Get()) d->Dispatch(s);
  });
  // Only streams created from now on are heard; those that exist already are not.
  streamAdded_ = UISignalStream::AddStreamAddedHandler([self](UISignalStream& stream) {
    UIListeners* d = self.Get();
    if (!d) return;
    if (UISignalStream* s = UISignalStream::Find(stream.Category(), stream.Name()))
      s->Connect(d->m_Receiver);
  });
}

void UIListeners::OnDestroyed() {
  if (streamAdded_) UISignalStream::RemoveStreamAddedHandler(streamAdded_);
  streamAdded_ = 0;
}

void UIListeners::Dispatch(const UISignal& signal) {
  const size_t count = listeners.size();
  for (size_t i = 0; i < count; ++i) {
    // A called method may create a listener and so grow the list. The size is compared before each
    // step, and once more after the loop to cover the last call.
    if (listeners.size() != count)
      throw CallError("the listeners changed while " + signal.category + "/" + signal.name +
                      " was dispatched");
    // A listener destroyed after registering stays listed but is never called.
    Component* listener = listeners[i].Get();
    // The listener's own type name must equal the category; a base class's name does not match.
    if (!listener || listener->Type().Name() != signal.category) continue;
    auto methods = listener->Type().FindMethods(signal.name);
    if (methods.empty()) continue;
    if (methods.size() > 1)
      throw CallError("several methods named " + signal.name + " on " + signal.category);
    if (methods.front()->arity != 0)
      throw CallError(signal.category + "." + signal.name + " needs arguments");
    methods.front()->call(*listener, Value{});
  }
  if (listeners.size() != count)
    throw CallError("the listeners changed while " + signal.category + "/" + signal.name +
                    " was dispatched");
}

INK_TYPE(UIListeners, Component) {}

}  // namespace ink
