#pragma once
// The dispatcher from user-interface signals to listener methods: a signal on a stream whose
// category is C and whose name is N calls the public method N, without arguments, on every
// registered listener whose class's short name is C, in registration order. It hears only the
// streams created after it; make it before the user interface first uses its streams.

#include <memory>
#include <vector>

#include "engine/ui/ui_signal.h"
#include "framework/singleton.h"

namespace ink {

class UIListeners : public Singleton<UIListeners> {
  INK_OBJECT(UIListeners, Component)
 public:
  /// Listeners in registration order; duplicates allowed, nothing is ever removed.
  std::vector<Ref<Component>> listeners;

  /// Appends `listener` (UIListener<T> calls it at its creation). No test for duplicates.
  void AddListener(Component* listener);
  /// Calls N on every listener of class C. Throws CallError when the method needs arguments,
  /// several methods share the name, or the listener list changes during the walk; an error of
  /// the called method propagates. Listeners later in the list are then not called.
  void Dispatch(const UISignal& signal);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  std::shared_ptr<UISignalReceiver> m_Receiver;
  int streamAdded_ = 0;
};

}  // namespace ink
