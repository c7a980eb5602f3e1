/*
 * Holds the settings of box and sphere colliders and turns them into Bullet shapes on demand. A
 * setter that really changes a value stores it and marks the physics world; the next fixed step
 * then calls MakeShape with the object's world scale. Activation registers a collider with the
 * world once, deactivation only asks for a rebuild that leaves it out, and destruction unregisters
 * it. Loading tries the shape at once, so impossible data fails there.
 */
#include "engine/physics3d/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics3d/bullet_internal.h"
#include "engine/physics3d/physics_world_3d.h"

namespace ink {

INK_TYPE(Collider, Component) {
  b.Method("SetIsTrigger", &Collider::SetIsTrigger);
}
INK_TYPE(BoxCollider, Collider) {}
INK_TYPE(SphereCollider, Collider) {}

namespace {

// Below this a shape is no shape for Bullet (its margins alone are larger).
constexpr float kMinExtent = 0.001f;

bool Usable(float extent) {
  return std::isfinite(extent) && extent >= kMinExtent;
}

}  // namespace

Collider::~Collider() {
  if (physics_) physics_->RemoveCollider(*this);
}

// Registers only the first time, but asks for a rebuild each time, because a collider that comes
// back after deactivation is still registered and needs its shape again.
void Collider::Join() {
  if (!physics_)
    if (PhysicsWorld3D* p = PhysicsWorld3D::Of(Object().GetWorld())) p->AddCollider(*this);
  ShapeChanged();
}

void Collider::OnActivated() {
  Join();
}

// Stays registered on purpose: RemoveCollider would also drop its touching pairs, and the other
// side would then get no End hook.
void Collider::OnDeactivated() {
  ShapeChanged();
}

void Collider::OnDestroyed() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
  refusalLogged_ = false;
  if (physics_) physics_->MarkChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::SetOffset(Vec3 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("isTrigger", isTrigger_);
  f.Field("offset", offset_);
  if (!(std::isfinite(offset_.x) && std::isfinite(offset_.y) && std::isfinite(offset_.z)))
    throw DataError(f.Where("offset") + ": expected finite numbers");
}

// Tries the shape at scale 1, so only the loaded numbers are judged; the object's real scale is
// checked at each rebuild.
void Collider::CheckLoadedShape(Fields& f, std::string_view field) const {
  std::string why;
  if (!MakeShape({1, 1, 1}, why))
    throw DataError(f.Where(field) + ": impossible " + Type().Name() + " shape: " + why);
}

// --- box ------------------------------------------------------------------------------------

void BoxCollider::SetSize(Vec3 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("size", size_);
  CheckLoadedShape(f, "size");
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale, std::string& why) const {
  Vec3 e{size_.x * scale.x, size_.y * scale.y, size_.z * scale.z};
  if (!Usable(e.x) || !Usable(e.y) || !Usable(e.z)) {
    why = "a box needs a width, a height and a depth of at least 0.001";
    return nullptr;
  }
  // btBoxShape takes half extents: a width of 3 at scale 2 is 6 here and is passed as 3.
  auto box = std::make_unique<btBoxShape>(ToBt(e * 0.5f));
  // Bullet rounds a box's corners by its margin, inside the box; keep the margin within it.
  box->setMargin(std::min({box->getMargin(), e.x * 0.25f, e.y * 0.25f, e.z * 0.25f}));
  return box;
}

// --- sphere ---------------------------------------------------------------------------------

void SphereCollider::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void SphereCollider::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("radius", radius_);
  CheckLoadedShape(f, "radius");
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale, std::string& why) const {
  // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives
  // 1.5.
  float r = radius_ * std::max({scale.x, scale.y, scale.z});
  if (!Usable(r)) {
    why = "a sphere needs a radius of at least 0.001";
    return nullptr;
  }
  return std::make_unique<btSphereShape>(r);
}

}  // namespace ink
