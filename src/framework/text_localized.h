#pragma once
// A text template whose template is a localized string; a change of language re-applies it.

#include <functional>
#include <string>

#include "framework/text_util.h"

namespace ink {

class TextLocalized : public TextUtil {
  INK_OBJECT(TextLocalized, TextUtil)
 public:
  LocalizedString m_StringReference;
  /// Applies the localized string again (one more subscription), then shows transform(shown
  /// text) until the next re-application.
  void UpdateText(const std::function<std::string(const std::string&)>& transform);
  void Serialize(Fields& f) override;

 protected:
  void OnCreated() override { Apply(m_StringReference); }
};

}  // namespace ink
