#pragma once
// Sends one user-interface signal when called: controls are wired to Send so that a click
// reaches the signal's listeners and the screen-flow graph's transitions.
//   {"type": "SignalSender", "category": "UIGameListeners", "signalName": "RestartLevel"}

#include <string>

#include "engine/core/component.h"

namespace ink {

class SignalSender : public Component {
  INK_OBJECT(SignalSender, Component)
 public:
  std::string category;
  std::string signalName;
  std::string message;
  /// Sends (category, signalName, message).
  void Send();
  void Serialize(Fields& f) override;
};

}  // namespace ink
