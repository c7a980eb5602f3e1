#pragma once
// The base of the screen listeners: a singleton that registers with UIListeners when created
// (creating the dispatcher first when none exists). Its public methods without arguments,
// registered with the type (b.Method), are what signals of its class's name can call.

#include "framework/singleton.h"
#include "framework/ui_listeners.h"

namespace ink {

template <class T>
class UIListener : public Singleton<T> {
 protected:
  /// Registers even when this is a duplicate about to be destroyed, like every extended
  /// creation step.
  void OnCreated() override {
    Singleton<T>::OnCreated();
    Singleton<UIListeners>::Instance()->AddListener(this);
  }
};

}  // namespace ink
