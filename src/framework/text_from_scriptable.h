#pragma once
// A text template whose template is a fixed text set in data.

#include <string>

#include "framework/text_util.h"

namespace ink {

class TextFromScriptable : public TextUtil {
  INK_OBJECT(TextFromScriptable, TextUtil)
 public:
  std::string text;
  void Serialize(Fields& f) override;

 protected:
  /// Applies `text` once the component exists.
  void OnCreated() override { Apply(text); }
};

}  // namespace ink
