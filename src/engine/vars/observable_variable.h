#pragma once
// Observable variables: data assets holding one value (int, bool, float, text or image) with a
// value-changed event that fires only when the value really changes. A variable marked
// "persist" in data keeps its value in the stored settings under its name: it loads it when the
// assets are loaded and saves on every change.
//
// In data: {"name": "Coins", "type": "IntVariable", "fields": {"value": 0, "persist": true}}

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/bound_event.h"

namespace ink {

/// The type-independent part, so that UI bindings can read any variable as text.
class ObservableVariableBase : public Asset {
  INK_OBJECT(ObservableVariableBase, Asset)
 public:
  bool persist = false;
  /// Raised after every change, with the new value.
  BoundEvent onValueChanged;
  /// The value as text in the current culture.
  virtual std::string ToText() const = 0;
  /// Adds a code listener; it stays for the variable's life.
  int Subscribe(std::function<void()> listener);
  void Unsubscribe(int id);
  void Serialize(Fields& f) override;

 protected:
  void NotifyChanged(const Value& v);

 private:
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

template <class T>
class ObservableVariable : public ObservableVariableBase {
 public:
  const T& GetValue() const { return value_; }
  /// Fires the change event only when `v` differs from the current value.
  void SetValue(const T& v) {
    if (Same(v, value_)) return;
    value_ = v;
    Persist();
    NotifyChanged(AsValue());
  }

 protected:
  virtual void Persist() = 0;
  virtual Value AsValue() const = 0;
  T value_{};

 private:
  // NaN to NaN is no change either (NaN == NaN is false, which would fire on every set).
  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(a) && std::isnan(b)) return true;
    }
    return a == b;
  }
};

class IntVariable : public ObservableVariable<int> {
  INK_OBJECT(IntVariable, ObservableVariableBase)
 public:
  std::string ToText() const override;
  void Serialize(Fields& f) override;
  void OnLoaded() override;
  /// Adds to the value (a data-wired convenience).
  void Add(int delta) { SetValue(value_ + delta); }
  void Set(int v) { SetValue(v); }

 protected:
  void Persist() override;
  Value AsValue() const override { return value_; }
};

class BoolVariable : public ObservableVariable<bool> {
  INK_OBJECT(BoolVariable, ObservableVariableBase)
 public:
  std::string ToText() const override;
  void Serialize(Fields& f) override;
  void OnLoaded() override;
  void Set(bool v) { SetValue(v); }
  void Toggle() { SetValue(!value_); }

 protected:
  void Persist() override;
  Value AsValue() const override { return value_; }
};

class FloatVariable : public ObservableVariable<float> {
  INK_OBJECT(FloatVariable, ObservableVariableBase)
 public:
  std::string ToText() const override;
  void Serialize(Fields& f) override;
  void OnLoaded() override;
  void Set(float v) { SetValue(v); }

 protected:
  void Persist() override;
  Value AsValue() const override { return value_; }
};

class StringVariable : public ObservableVariable<std::string> {
  INK_OBJECT(StringVariable, ObservableVariableBase)
 public:
  std::string ToText() const override { return value_; }
  void Serialize(Fields& f) override;
  void OnLoaded() override;
  void Set(std::string v) { SetValue(v); }

 protected:
  void Persist() override;
  Value AsValue() const override { return value_; }
};

/// An image variable holds a sprite's name (images are looked up by name when drawn).
class SpriteVariable : public ObservableVariable<std::string> {
  INK_OBJECT(SpriteVariable, ObservableVariableBase)
 public:
  std::string ToText() const override { return value_; }
  void Serialize(Fields& f) override;
  void Set(std::string v) { SetValue(v); }

 protected:
  void Persist() override {}
  Value AsValue() const override { return value_; }
};

}  // namespace ink
