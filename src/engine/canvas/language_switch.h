#pragma once
// A control's target for choosing the language: Next cycles through the loaded languages, Set
// picks one by code. The choice is kept in the stored settings ("Language") and restored when
// the switch is created.

#include <string>

#include "engine/core/component.h"

namespace ink {

class LanguageSwitch : public Component {
  INK_OBJECT(LanguageSwitch, Component)
 public:
  /// The language after the current one, in code order (wrapping round).
  void Next();
  /// Switches to `code` when it is loaded; an unknown code changes nothing.
  void Set(const std::string& code);

 protected:
  void OnCreated() override;
};

}  // namespace ink
