#pragma once
// The base of everything the engine can reference from data and test for life: scene objects,
// components and assets. A Ref<T> is the one live-object test: it turns empty once the engine has
// destroyed what it points to.

#include <memory>
#include <string>

namespace ink {

class TypeInfo;

struct LifeToken {
  bool alive = true;
};

class EngineObject {
 public:
  EngineObject() : token_(std::make_shared<LifeToken>()) {}
  virtual ~EngineObject() { token_->alive = false; }
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  /// The runtime type: its name, base, factory and callable methods.
  virtual const TypeInfo& Type() const;
  static const TypeInfo& StaticType();

  const std::shared_ptr<LifeToken>& Token() const { return token_; }
  /// Display name: the object's own name for scene objects and assets.
  virtual const std::string& Name() const = 0;

 private:
  std::shared_ptr<LifeToken> token_;
};

/// A reference that knows when its target is gone. Get() is null after the engine destroyed it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                                        // NOLINT
  Ref(T* target) : ptr_(target), token_(target ? target->Token() : nullptr) {}  // NOLINT
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.Raw()), token_(other.RawToken()) {}  // NOLINT

  T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  /// The pointer whether alive or not; only for identity comparisons.
  T* Raw() const { return ptr_; }
  const std::shared_ptr<LifeToken>& RawToken() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

template <class T>
bool IsAlive(const Ref<T>& ref) {
  return ref.Get() != nullptr;
}

}  // namespace ink
