#pragma once
// Lets data send a signal: controls and events call Send (or SendMessage) on it.
// In data: {"type": "UISignalSender", "category": "Geral", "name": "GoToGame", "message": ""}
// and a button's event: {"object": "Menu/Play", "component": "UISignalSender", "method": "Send"}

#include <string>

#include "engine/core/component.h"

namespace ink {

class UISignalSender : public Component {
  INK_OBJECT(UISignalSender, Component)
 public:
  std::string category;
  std::string name;
  std::string message;

  void Serialize(Fields& f) override;
  /// Sends (category, name) with the set message.
  void Send();
  /// Sends (category, name) with `text` as the message.
  void SendMessage(std::string text);
};

}  // namespace ink
