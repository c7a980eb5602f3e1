/*
 * Keeps the object tree: each object owns its children and components and stores a local
 * transform. World placement is worked out on demand by walking the parent pointers, and the world
 * setters turn their value into a local one before storing it. Activity is cached per object, so a
 * change refreshes the flags of the whole subtree first and then lets the World run hooks.
 * Attaching gives the component to its object before the World hears of it.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/world.h"

namespace ink {

INK_TYPE(SceneObject, EngineObject) {
  // Data-wired events show and hide objects (lock overlays, popup variants).
  b.Method("SetActive", &SceneObject::SetActive);
}

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children and components go first so that their life tokens die before this one's.
  children_.clear();
  components_.clear();
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

bool SceneObject::IsDescendantOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::string SceneObject::Path() const {
  std::string path = "/" + name_;
  for (const SceneObject* p = parent_; p; p = p->parent_) path = "/" + p->name_ + path;
  return path;
}

// Empty parts and "." stay in place, ".." climbs to the parent, and another name picks the first
// child that bears it. "../Panel//Button" goes up, down to Panel, skips the empty part and ends at
// Button. An empty path returns this object; climbing past a root gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Without a slash, slash + 1 would wrap to 0 and the same part would be read again.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      continue;
    }
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return const_cast<SceneObject*>(cur);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->IsDescendantOf(this)) return;  // would make a cycle
  // World placement must be read while the old parent chain is still in force.
  Vec3 pos = Position();
  float rot = Rotation();
  Quat rot3D = Rotation3D();
  std::vector<std::unique_ptr<SceneObject>>& from = parent_ ? parent_->children_ : world_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  std::vector<std::unique_ptr<SceneObject>>& to = parent ? parent->children_ : world_->roots_;
  // The object becomes the last of its new siblings.
  to.push_back(std::move(self));
  parent_ = parent;
  // Scene loads look at the flag on roots, so it is dropped once the object has a parent.
  if (parent) persistent_ = false;
  if (keepWorld) {
    SetPosition(pos);
    // SetRotation would clear has3D_ and lose the tilt, so each kind of rotation is restored by
    // its own setter.
    if (has3D_)
      SetRotation3D(rot3D);
    else
      SetRotation(rot);
  }
  // With keepWorld false no local value changes, yet the world placement may, so the version moves
  // here too.
  BumpTransform();
  bool before = activeInHierarchy_;
  RefreshActive(parent ? parent->activeInHierarchy_ : true);
  if (before != activeInHierarchy_) world_->SubtreeActivityChanged(*this);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  bool before = activeInHierarchy_;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
  // Under an inactive parent the own flag changes but the effective one does not, so no hooks run.
  if (before != activeInHierarchy_) world_->SubtreeActivityChanged(*this);
}

void SceneObject::RefreshActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
  for (auto& c : children_) c->RefreshActive(activeInHierarchy_);
}

void SceneObject::BumpTransform() {
  ++transformVersion_;
}

// Summing over the chain lets a moved ancestor show in its descendants without touching them:
// versions 2, 0 and 5 give 7, and one move of the middle object makes it 8.
unsigned SceneObject::TransformVersion() const {
  unsigned v = 0;
  for (const SceneObject* o = this; o; o = o->parent_) v += o->transformVersion_;
  return v;
}

void SceneObject::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  BumpTransform();
}

void SceneObject::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  has3D_ = false;
  BumpTransform();
}

Quat SceneObject::LocalRotation3D() const {
  return has3D_ ? localRotation3D_ : Quat::AboutZ(localRotation_);
}

void SceneObject::SetLocalRotation3D(Quat q) {
  localRotation3D_ = q.Normalized();
  localRotation_ = localRotation3D_.TwistAboutZ();
  has3D_ = true;
  BumpTransform();
}

Quat SceneObject::Rotation3D() const {
  Quat q = LocalRotation3D();
  // Ancestors multiply from the left, so the product reads root first and own rotation last.
  for (const SceneObject* o = parent_; o; o = o->parent_) q = o->LocalRotation3D() * q;
  return q;
}

void SceneObject::SetRotation3D(Quat q) {
  SetLocalRotation3D(parent_ ? parent_->Rotation3D().Inverse() * q : q);
}

void SceneObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  BumpTransform();
}

// Scales, then turns, then shifts, then hands the point to the parent. With scale 2, rotation 90
// and position (5, 0), the point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec2 SceneObject::TransformPoint(Vec2 local) const {
  Vec2 p{local.x * localScale_.x, local.y * localScale_.y};
  p = Rotate(p, localRotation_) + localPosition_.xy();
  return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in the opposite order, with the outermost ancestor first.
Vec2 SceneObject::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_.xy(), -localRotation_);
  // A zero scale flattens its axis, so the local value cannot be recovered and 0 is returned
  // instead of dividing.
  return {localScale_.x != 0 ? p.x / localScale_.x : 0,
          localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec3 SceneObject::Position() const {
  Vec2 p = parent_ ? parent_->TransformPoint(localPosition_.xy()) : localPosition_.xy();
  float z = localPosition_.z;
  // Depth simply adds up; scale and rotation of the ancestors leave it alone. SetPosition
  // subtracts the same sum.
  for (const SceneObject* o = parent_; o; o = o->parent_) z += o->localPosition_.z;
  return {p.x, p.y, z};
}

void SceneObject::SetPosition(Vec3 p) {
  Vec2 local = parent_ ? parent_->InverseTransformPoint(p.xy()) : p.xy();
  float z = p.z;
  for (const SceneObject* o = parent_; o; o = o->parent_) z -= o->localPosition_.z;
  SetLocalPosition({local.x, local.y, z});
}

float SceneObject::Rotation() const {
  float r = localRotation_;
  for (const SceneObject* o = parent_; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void SceneObject::SetRotation(float degrees) {
  // Under a parent turned by 30, asking for 90 stores a local 60.
  SetLocalRotation(degrees - (parent_ ? parent_->Rotation() : 0.0f));
}

Vec2 SceneObject::LossyScale() const {
  Vec2 s{localScale_.x, localScale_.y};
  for (const SceneObject* o = parent_; o; o = o->parent_) {
    s.x *= o->localScale_.x;
    s.y *= o->localScale_.y;
  }
  return s;
}

unsigned SceneObject::TakenHooks() const {
  if (takenAsOf_ == World::HookLearnings()) return takenHooks_;
  takenHooks_ = 0;
  // The table holds hooks the class is known not to override, so its complement is what it may
  // take. A component without a table counts as taking all of them.
  for (auto& c : components_) takenHooks_ |= c->unusedHooks_ ? ~*c->unusedHooks_ : ~0u;
  takenAsOf_ = World::HookLearnings();
  return takenHooks_;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  // Forces TakenHooks to count again with the new component.
  takenAsOf_ = 0;
  components_.push_back(std::move(component));
  // OnAttached may run hooks at once, so the component is already owned and linked by now.
  world_->OnAttached(*raw, false);
  return raw;
}

Component* SceneObject::AttachSilently(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->object_ = this;
  takenAsOf_ = 0;
  components_.push_back(std::move(component));
  world_->OnAttached(*raw, true);
  return raw;
}

Component* SceneObject::GetComponentByType(std::string_view typeName) const {
  for (auto& c : components_) {
    if (c->DestroyPending()) continue;
    // Climbing the base types lets a base's name match a component of a derived class.
    for (const TypeInfo* t = &c->Type(); t; t = t->Base())
      if (t->Name() == typeName) return c.get();
  }
  return nullptr;
}

}  // namespace ink
