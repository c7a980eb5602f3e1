#pragma once
// The type registry: component and asset types by name, with a factory, a base, and public
// methods callable by name with no argument or one argument. Data files name types through it,
// BoundEvent and the signal dispatcher call methods through it.
//
// A class joins by putting INK_OBJECT(Class, Base) in its body and INK_TYPE(Class, Base) { ... }
// in its .cpp, where the block registers methods:  b.Method("Show", &Class::Show);

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace ink {

/// Raised when a method call by name cannot go ahead (wrong argument, several overloads).
class CallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MethodInfo {
  std::string name;
  int arity = 0;  // 0 or 1
  std::function<void(EngineObject& self, const Value& arg)> call;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}
  const std::string& Name() const { return name_; }
  const TypeInfo* Base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  /// Whether data files can create it by name.
  bool CanCreate() const { return static_cast<bool>(factory_); }
  std::unique_ptr<EngineObject> Create() const { return factory_ ? factory_() : nullptr; }
  /// Every public method of this name, own first, then inherited.
  std::vector<const MethodInfo*> FindMethods(std::string_view name) const;

  void SetFactory(std::function<std::unique_ptr<EngineObject>()> f) { factory_ = std::move(f); }
  void AddMethod(MethodInfo m) { methods_.push_back(std::move(m)); }

 private:
  std::string name_;
  const TypeInfo* base_;
  std::function<std::unique_ptr<EngineObject>()> factory_;
  std::vector<MethodInfo> methods_;
};

class TypeRegistry {
 public:
  /// Finds a registered type by its short name; null when none.
  static const TypeInfo* Find(std::string_view name);
  static void Add(const TypeInfo& type);
  static std::vector<const TypeInfo*> All();
};

/// Calls the one public method `name` of obj's class. Returns false when the class has none;
/// throws CallError when the argument does not fit or several methods share the name.
bool CallMethod(EngineObject& obj, std::string_view name, const Value& arg = {});

namespace detail {
template <class A>
bool ConvertArg(const Value& v, A& out) {
  if constexpr (std::is_pointer_v<A>) {
    return ValueToObject(v, out);
  } else {
    return ValueTo<A>(v, out);
  }
}
}  // namespace detail

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& t) : t_(t) {}
  void Method(std::string name, void (C::*m)()) {
    t_.AddMethod({std::move(name), 0,
                  [m](EngineObject& self, const Value&) { (static_cast<C&>(self).*m)(); }});
  }
  template <class A>
  void Method(std::string name, void (C::*m)(A)) {
    using Arg = std::remove_cvref_t<A>;
    std::string n = name;
    t_.AddMethod({std::move(name), 1, [m, n](EngineObject& self, const Value& v) {
                    Arg a{};
                    if (!detail::ConvertArg<Arg>(v, a))
                      throw CallError("argument of " + n + " does not fit");
                    (static_cast<C&>(self).*m)(a);
                  }});
  }
  /// Any callable taking (C&, const Value&) for methods whose argument needs its own reading.
  void RawMethod(std::string name, int arity, std::function<void(C&, const Value&)> f) {
    t_.AddMethod({std::move(name), arity,
                  [f](EngineObject& self, const Value& v) { f(static_cast<C&>(self), v); }});
  }

 private:
  TypeInfo& t_;
};

template <class C>
TypeInfo& DefineType(const char* name, const TypeInfo* base,
                     const std::function<void(TypeBuilder<C>&)>& build) {
  static TypeInfo type(name, base);
  if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
    type.SetFactory([] { return std::unique_ptr<EngineObject>(new C()); });
  }
  TypeBuilder<C> b(type);
  build(b);
  TypeRegistry::Add(type);
  return type;
}

}  // namespace ink

#define INK_OBJECT(Class, Base)                  \
 public:                                         \
  using Super = Base;                            \
  static const ::ink::TypeInfo& StaticType();    \
  const ::ink::TypeInfo& Type() const override { \
    return StaticType();                         \
  }                                              \
                                                 \
 private:

#define INK_CONCAT_INNER(a, b) a##b
#define INK_CONCAT(a, b) INK_CONCAT_INNER(a, b)

// Defines Class::StaticType and registers the type at start-up. Follow it with a block that
// takes `b`, the TypeBuilder<Class>.
#define INK_TYPE(Class, Base)                                                                     \
  static void INK_CONCAT(InkBuild_, Class)(::ink::TypeBuilder<Class> & b);                        \
  const ::ink::TypeInfo& Class::StaticType() {                                                    \
    static const ::ink::TypeInfo& type =                                                          \
        ::ink::DefineType<Class>(#Class, &Base::StaticType(), [](::ink::TypeBuilder<Class>& bb) { \
          INK_CONCAT(InkBuild_, Class)(bb);                                                       \
        });                                                                                       \
    return type;                                                                                  \
  }                                                                                               \
  [[maybe_unused]] static const bool INK_CONCAT(ink_registered_, Class) =                         \
      (Class::StaticType(), true);                                                                \
  static void INK_CONCAT(InkBuild_, Class)([[maybe_unused]] ::ink::TypeBuilder<Class> & b)
