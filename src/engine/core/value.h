#pragma once
// The argument that data-wired calls carry: nothing, a bool, an int, a float, a text or a
// reference to an engine object.

#include <string>
#include <variant>

#include "engine/core/object.h"

namespace ink {

using Value = std::variant<std::monostate, bool, int, float, std::string, Ref<EngineObject>>;

/// Converts a Value to the parameter type of a method. Returns false when it cannot.
template <class A>
bool ValueTo(const Value& v, A& out);

template <>
inline bool ValueTo<bool>(const Value& v, bool& out) {
  if (auto p = std::get_if<bool>(&v)) return out = *p, true;
  if (auto p = std::get_if<int>(&v)) return out = *p != 0, true;
  return false;
}
template <>
inline bool ValueTo<int>(const Value& v, int& out) {
  if (auto p = std::get_if<int>(&v)) return out = *p, true;
  if (auto p = std::get_if<float>(&v)) return out = static_cast<int>(*p), true;
  if (auto p = std::get_if<bool>(&v)) return out = *p ? 1 : 0, true;
  return false;
}
template <>
inline bool ValueTo<float>(const Value& v, float& out) {
  if (auto p = std::get_if<float>(&v)) return out = *p, true;
  if (auto p = std::get_if<int>(&v)) return out = static_cast<float>(*p), true;
  return false;
}
template <>
inline bool ValueTo<std::string>(const Value& v, std::string& out) {
  if (auto p = std::get_if<std::string>(&v)) return out = *p, true;
  return false;
}

/// Object parameters (T* for any engine object type) accept a reference of a fitting type, or none.
template <class T>
bool ValueToObject(const Value& v, T*& out) {
  if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
  auto p = std::get_if<Ref<EngineObject>>(&v);
  if (!p) return false;
  EngineObject* o = p->Get();
  out = o ? dynamic_cast<T*>(o) : nullptr;
  return o == nullptr || out != nullptr;
}

}  // namespace ink
