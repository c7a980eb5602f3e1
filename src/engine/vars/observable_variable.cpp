/*
 * Holds the shared listener list and the loading and saving of the typed variables. A change made
 * through SetValue is compared, stored in the value, passed to Persist and then announced by
 * NotifyChanged, so listeners run after the save. Loading from the stored settings assigns the
 * value directly, which neither saves it back nor announces it.
 */
#include "engine/vars/observable_variable.h"

#include <climits>
#include <utility>

#include "engine/core/culture.h"
#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"

namespace ink {

INK_TYPE(ObservableVariableBase, Asset) {}

// Set and SetValue can both be called by name and share SetValue's equality test, so setting 5
// over 5 neither saves nor announces.
INK_TYPE(IntVariable, ObservableVariableBase) {
  b.Method("Set", &IntVariable::Set);
  b.Method<const int&>("SetValue", &IntVariable::SetValue);
  b.Method("Add", &IntVariable::Add);
}

INK_TYPE(BoolVariable, ObservableVariableBase) {
  b.Method("Set", &BoolVariable::Set);
  b.Method<const bool&>("SetValue", &BoolVariable::SetValue);
  b.Method("Toggle", &BoolVariable::Toggle);
}

INK_TYPE(FloatVariable, ObservableVariableBase) {
  b.Method("Set", &FloatVariable::Set);
  b.Method<const float&>("SetValue", &FloatVariable::SetValue);
}

INK_TYPE(StringVariable, ObservableVariableBase) {
  b.Method("Set", &StringVariable::Set);
  b.Method<const std::string&>("SetValue", &StringVariable::SetValue);
}

INK_TYPE(SpriteVariable, ObservableVariableBase) {
  b.Method("Set", &SpriteVariable::Set);
  b.Method<const std::string&>("SetValue", &SpriteVariable::SetValue);
}

// ObservableVariableBase

int ObservableVariableBase::Subscribe(std::function<void()> listener) {
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ObservableVariableBase::Unsubscribe(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void ObservableVariableBase::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("persist", persist);
}

void ObservableVariableBase::NotifyChanged(const Value& v) {
  // The bound event runs before the code listeners. Those take no argument, so if one sets the
  // variable again, later ones read the newest value.
  onValueChanged.Invoke(v);
  // A copy: a listener may subscribe or unsubscribe while the change is announced.
  auto listeners = listeners_;
  // A listener unsubscribed during the loop is still called for this change; one added waits for
  // the next.
  for (auto& [id, listener] : listeners) listener();
}

// IntVariable

std::string IntVariable::ToText() const {
  return Culture::Integer(value_);
}

void IntVariable::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("value", value_);
}

void IntVariable::OnLoaded() {
  if (!persist) return;
  SaveStore& settings = StoredSettings::Get();
  // Without a stored entry the value from the asset data stays.
  if (!settings.HasKey(Name())) return;
  long long stored = settings.LoadInt(Name(), value_);
  // Checked while still a long long, since the cast to int could not keep a larger number:
  // 3000000000 exceeds an INT_MAX of 2147483647, so the current value stays and the stored entry
  // is left untouched.
  if (stored < INT_MIN || stored > INT_MAX) {
    Log::Warning("IntVariable " + Name() + ": the stored value " + std::to_string(stored) +
                 " is out of range; keeping " + std::to_string(value_));
    return;
  }
  value_ = static_cast<int>(stored);
}

void IntVariable::Persist() {
  if (persist) StoredSettings::Get().SaveInt(Name(), value_);
}

// BoolVariable

std::string BoolVariable::ToText() const {
  return Culture::Bool(value_);
}

void BoolVariable::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("value", value_);
}

void BoolVariable::OnLoaded() {
  if (persist) value_ = StoredSettings::Get().LoadBool(Name(), value_);
}

void BoolVariable::Persist() {
  if (persist) StoredSettings::Get().SaveBool(Name(), value_);
}

// FloatVariable

std::string FloatVariable::ToText() const {
  return Culture::General(value_);
}

void FloatVariable::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("value", value_);
}

void FloatVariable::OnLoaded() {
  if (persist) value_ = static_cast<float>(StoredSettings::Get().LoadFloat(Name(), value_));
}

void FloatVariable::Persist() {
  if (persist) StoredSettings::Get().SaveFloat(Name(), value_);
}

// StringVariable

void StringVariable::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("value", value_);
}

void StringVariable::OnLoaded() {
  if (persist) value_ = StoredSettings::Get().LoadString(Name(), value_);
}

void StringVariable::Persist() {
  if (persist) StoredSettings::Get().SaveString(Name(), value_);
}

// SpriteVariable

void SpriteVariable::Serialize(Fields& f) {
  Super::Serialize(f);
  // Persist does nothing for this type and OnLoaded is not overridden, so the stored settings are
  // not used here even when persist is set.
  f.Field("value", value_);
}

}  // namespace ink
