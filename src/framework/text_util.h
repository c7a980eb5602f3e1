#pragma once
// Text templates: a UI text whose string is built from a template with numbered placeholders
// ("{0}", "{12}") filled from observable variables, and rebuilt whenever one of them changes.
// TextUtil holds the variables and the filling; TextFromScriptable and TextLocalized feed it a
// template. Main thread only.
//
// In data: {"type": "TextFromScriptable", "text": "Coins {0}",
//           "intVariables": [{"key": 0, "variable": "Coins"}], "floatDecimal": 2}

#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/canvas_text.h"
#include "engine/canvas/localization.h"
#include "engine/core/component.h"
#include "engine/vars/observable_variable.h"

namespace ink {

/// One placeholder source: "{key}" is filled from `variable`.
template <class V>
struct TextSource {
  int key = 0;
  V* variable = nullptr;
};

class TextUtil : public Component {
  INK_OBJECT(TextUtil, Component)
 public:
  /// Sources in their stored order, which is the order of replacement.
  std::vector<TextSource<IntVariable>> intVariables;
  std::vector<TextSource<StringVariable>> stringVariables;
  std::vector<TextSource<FloatVariable>> floatVariables;
  /// Decimals shown for float values (below 0 counts as 0).
  int floatDecimal = 2;
  /// Added to every integer value when it is 1 or more.
  int intIncrement = 0;

  /// Stores the template, initialises once, fills the placeholders and shows the result.
  void Apply(const std::string& text);
  /// Subscribes to the string's changes (one more subscription per call), then applies its
  /// current text.
  void Apply(const LocalizedString& text);
  /// The template's filling for the current values, without showing it.
  std::string Fill(const std::string& text) const;
  CanvasText* textMesh = nullptr;

  void Serialize(Fields& f) override;

 protected:
  void OnDestroyed() override;

 private:
  void Initialize();
  std::string _text;
  bool _isInitialized = false;
  std::vector<std::pair<ObservableVariableBase*, int>> variableSubscriptions_;
  std::vector<int> localizedSubscriptions_;
};

/// Replaces every non-overlapping occurrence of `from` in `text`, scanning left to right.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);

}  // namespace ink
