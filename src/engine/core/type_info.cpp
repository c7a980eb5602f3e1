/*
 * Maps type names to their descriptions and calls methods by name. Ancestry tests and method
 * lookup both climb the base pointers, and lookup starts from the object's dynamic type, so an
 * inherited method is found through its subclass.
 */
#include "engine/core/type_info.h"

#include <map>
#include <mutex>

namespace ink {
namespace {

std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  // Built on first use, because types register from static initialisers in several source files,
  // whose relative order is not fixed.
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}

}  // namespace

const TypeInfo& EngineObject::StaticType() {
  static const TypeInfo type("EngineObject", nullptr);
  return type;
}

const TypeInfo& EngineObject::Type() const {
  return StaticType();
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view name) const {
  std::vector<const MethodInfo*> found;
  for (const TypeInfo* t = this; t; t = t->base_) {
    for (const MethodInfo& m : t->methods_)
      if (m.name == name) found.push_back(&m);
    // An override registered again in a subclass hides the base's entry of the same arity.
    if (!found.empty()) break;
  }
  return found;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

void TypeRegistry::Add(const TypeInfo& type) {
  // A later type of the same name replaces the earlier entry.
  Types()[type.Name()] = &type;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (auto& [name, t] : Types()) all.push_back(t);
  return all;
}

bool CallMethod(EngineObject& obj, std::string_view name, const Value& arg) {
  auto methods = obj.Type().FindMethods(name);
  if (methods.empty()) return false;
  // Lookup stops at the nearest class that has the name, so several hits are overloads registered
  // in that one class.
  if (methods.size() > 1)
    throw CallError("several methods named " + std::string(name) + " on " + obj.Type().Name());
  const MethodInfo& m = *methods.front();
  m.call(obj, arg);
  return true;
}

}  // namespace ink
