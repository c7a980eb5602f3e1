#pragma once
// Scene objects: a name, a parent and children, an own active flag, a tag, a layer, a transform
// and components. The tree is owned from the roots down; the World owns the roots.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/quat.h"

namespace ink {

class World;

class SceneObject : public EngineObject {
  INK_OBJECT(SceneObject, EngineObject)
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  const std::string& Name() const override { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  World& GetWorld() const { return *world_; }

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int i) const { return children_[i].get(); }
  /// Moves this object under `parent` (null: to the root), keeping its world placement when
  /// keepWorld is true. Activation hooks follow the change of active-in-hierarchy.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  /// A descendant by a relative path of names ("Panel/Button"); null when none.
  SceneObject* Find(std::string_view path) const;
  SceneObject* Root();
  bool IsDescendantOf(const SceneObject* ancestor) const;
  /// Names from the root down ("/Level/Fan"), for messages that must say which object.
  std::string Path() const;

  // Activity.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Runs creation/activation or deactivation hooks on the subtree as its activity changes.
  void SetActive(bool active);

  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Transform. Rotation is in degrees, counter-clockwise, about z.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  float Rotation() const;
  void SetRotation(float degrees);
  /// The rotation in 3D: a turn about z for everything but 3D physics bodies, which tilt too.
  /// Setting the 2D rotation makes it a turn about z again; setting a 3D one sets the 2D
  /// rotation to its twist about z (drawing, and where children are placed, follow that turn).
  Quat LocalRotation3D() const;
  void SetLocalRotation3D(Quat q);
  Quat Rotation3D() const;
  void SetRotation3D(Quat q);
  Vec2 LossyScale() const;
  /// A point in this object's space to world space, and back.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  /// Bumped whenever code (not physics) moves this object or an ancestor; physics uses it to
  /// notice teleports.
  unsigned TransformVersion() const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds a component made elsewhere (by a factory), running its hooks as AddComponent does.
  Component* Attach(std::unique_ptr<Component> component);
  /// Adds without running any hook; the loader runs them once the whole tree exists.
  Component* AttachSilently(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->DestroyPending())
        if (auto t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->DestroyPending())
        if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// The hooks (World's hook bits) that some component of this object may take: a sender
  /// skips the object when none of its components' classes overrides the hook.
  unsigned TakenHooks() const;
  /// A component by its registered type name (or a base type's name); null when none.
  Component* GetComponentByType(std::string_view typeName) const;

  bool DestroyPending() const { return destroyPending_; }

 private:
  friend class World;
  friend class Component;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
  }
  void RefreshActive(bool parentActive);
  void BumpTransform();

  World* world_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once placed in the world
  bool destroyPending_ = false;
  bool persistent_ = false;  // survives scene loads (roots only)
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Quat localRotation3D_;  // used only while has3D_; otherwise the turn about z above is it
  bool has3D_ = false;
  Vec3 localScale_{1, 1, 1};
  unsigned transformVersion_ = 0;
  mutable unsigned takenHooks_ = 0;
  mutable unsigned long long takenAsOf_ = 0;  // World::HookLearnings() then; 0: to work out
};

}  // namespace ink
