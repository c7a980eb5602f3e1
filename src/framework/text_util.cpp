/*
 * Fills numbered placeholders in a template and shows the result. Apply stores the template, and
 * its first call makes Initialize find the text component and subscribe to the sources. Later
 * changes of a variable call Apply again with the stored template, so filling starts from the
 * unfilled text each time. A localized string adds a subscription of its own that feeds new text
 * through the same path. OnDestroyed ends both kinds of subscription.
 */
#include "framework/text_util.h"

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "framework/text_from_scriptable.h"
#include "framework/text_localized.h"

namespace ink {
namespace {

std::string Placeholder(int key) {
  return "{" + std::to_string(key) + "}";
}

template <class V>
void ReadSources(Fields& f, std::string_view name, std::vector<TextSource<V>>& out) {
  // An absent list leaves the current sources alone, while a present one replaces them all.
  if (!f.Has(name)) return;
  out.clear();
  f.List(name, [&out](Fields& item) {
    TextSource<V> source;
    item.Field("key", source.key);
    std::string where = item.Where("variable");
    item.AssetRef("variable", [&source, where](Asset* a) {
      source.variable = dynamic_cast<V*>(a);
      if (!source.variable)
        throw DataError(where + ": expected a variable of type " + V::StaticType().Name());
    });
    // Catches an entry for which the callback never ran; a wrong type has already thrown inside
    // it.
    if (!source.variable) throw DataError(where + ": expected a variable");
    out.push_back(source);
  });
}

}  // namespace

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  // An empty `from` matches at every position, so the loop below would never end.
  if (from.empty()) return text;
  size_t at = 0;
  while ((at = text.find(from, at)) != std::string::npos) {
    text.replace(at, from.size(), to);
    // Steps past the inserted text, so a `to` that contains `from` is not replaced again: "a" to
    // "aa" in "aba" gives "aabaa".
    at += to.size();
  }
  return text;
}

// Replacements run one after another on the same string, so a string value containing "{3}" is
// itself filled when a float source has key 3. With intIncrement at 1, a stored 4 is shown as 5;
// the variable keeps its 4.
std::string TextUtil::Fill(const std::string& text) const {
  std::string result = text;
  for (const auto& s : intVariables) {
    if (!s.variable) continue;
    long long v = s.variable->GetValue();
    if (intIncrement >= 1) v += intIncrement;
    result = ReplaceAll(result, Placeholder(s.key), Culture::Integer(v));
  }
  for (const auto& s : stringVariables)
    if (s.variable) result = ReplaceAll(result, Placeholder(s.key), s.variable->GetValue());
  int decimals = floatDecimal < 0 ? 0 : floatDecimal;
  for (const auto& s : floatVariables)
    if (s.variable)
      result =
          ReplaceAll(result, Placeholder(s.key), Culture::Fixed(s.variable->GetValue(), decimals));
  return result;
}

void TextUtil::Apply(const std::string& text) {
  // A variable's callback passes `_text` itself, which makes this a harmless self-assignment.
  _text = text;
  Initialize();
  std::string result = Fill(text);
  if (textMesh) textMesh->SetText(result);
}

void TextUtil::Apply(const LocalizedString& text) {
  localizedSubscriptions_.push_back(
      text.SubscribeChanged([this](const std::string& now) { Apply(now); }));
  Apply(text.GetLocalizedString());
}

// Runs its body once, so a source added to the lists after the first Apply is filled in but
// triggers no refresh.
void TextUtil::Initialize() {
  if (_isInitialized) return;
  _isInitialized = true;
  textMesh = Object().GetComponent<CanvasText>();
  if (!textMesh)
    Log::Error("Text template on " + Object().Name() + " needs a CanvasText on the same object");
  auto subscribe = [this](ObservableVariableBase* v) {
    variableSubscriptions_.emplace_back(v, v->Subscribe([this] { Apply(_text); }));
  };
  for (auto& s : intVariables)
    if (s.variable) subscribe(s.variable);
  for (auto& s : stringVariables)
    if (s.variable) subscribe(s.variable);
  for (auto& s : floatVariables)
    if (s.variable) subscribe(s.variable);
}

void TextUtil::OnDestroyed() {
  // The variables and the language table outlive this text: leave nothing pointing at it.
  for (auto& [v, id] : variableSubscriptions_) v->Unsubscribe(id);
  for (int id : localizedSubscriptions_) Localization::Unsubscribe(id);
  variableSubscriptions_.clear();
  localizedSubscriptions_.clear();
}

void TextUtil::Serialize(Fields& f) {
  Super::Serialize(f);
  ReadSources(f, "intVariables", intVariables);
  ReadSources(f, "stringVariables", stringVariables);
  ReadSources(f, "floatVariables", floatVariables);
  f.Field("floatDecimal", floatDecimal);
  f.Field("intIncrement", intIncrement);
}

void TextFromScriptable::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("text", text);
}

void TextLocalized::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldLocalized(f, "m_StringReference", m_StringReference);
}

void TextLocalized::UpdateText(const std::function<std::string(const std::string&)>& transform) {
  Apply(m_StringReference);
  if (textMesh) textMesh->SetText(transform(textMesh->GetText()));
}

INK_TYPE(TextUtil, Component) {}
INK_TYPE(TextFromScriptable, TextUtil) {}
INK_TYPE(TextLocalized, TextUtil) {}

}  // namespace ink
