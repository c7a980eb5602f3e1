/*
 * Holds the editable side of the colliders and reports changes to the PhysicsWorld they have
 * joined. Setters store a value and mark the collider through ShapeChanged; they build nothing
 * themselves, and before joining they only store. Each shape's Describe turns its fields and the
 * offset into ShapeParts or explains why it can't. Loading runs the same Describe as a check, so
 * impossible data fails with the field's place in the file.
 */
#include "engine/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/physics_world.h"

namespace ink {

INK_TYPE(Collider2D, Component) {
  b.Method("SetIsTrigger", &Collider2D::SetIsTrigger);
}
INK_TYPE(CircleCollider2D, Collider2D) {}
INK_TYPE(BoxCollider2D, Collider2D) {}
INK_TYPE(PolygonCollider2D, Collider2D) {}
INK_TYPE(EdgeCollider2D, Collider2D) {}

Collider2D::~Collider2D() {
  if (physics_) physics_->RemoveCollider(*this);
}

// Adds the collider on the first activation that finds a physics world; while there is none,
// physics_ stays null and a later activation tries again.
void Collider2D::Join() {
  if (!physics_)
    if (PhysicsWorld* p = PhysicsWorld::Of(Object().GetWorld())) p->AddCollider(*this);
  ActivityChanged();
}

void Collider2D::ActivityChanged() {
  if (physics_) physics_->MarkCollider(*this, false);
}

void Collider2D::OnActivated() {
  Join();
}

void Collider2D::OnDeactivated() {
  ActivityChanged();
}

bool Collider2D::HasShape() const {
  // Either fixtures or a query index counts as a built shape, but an inactive or disabled collider
  // reports none even while it still holds them.
  return (!fixtures_.empty() || queryIndex_ >= 0) && IsActiveAndEnabled();
}

void Collider2D::OnDestroyed() {
  if (physics_) physics_->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  if (physics_) physics_->MarkCollider(*this);
}

void Collider2D::ShapeGrew(size_t keptPoints) {
  // Points added twice before one build still keep what the first build made.
  size_t from = shapeDirty_ ? grownFrom_ : keptPoints;
  // The old grownFrom_ is read before marking and the result stored after it, so marking can't
  // disturb the count. Growing from 5 to 7 and then to 9 points passes 5, then 7; while
  // shapeDirty_ is set, the second call keeps the earlier value.
  ShapeChanged();
  grownFrom_ = from;
}

int Collider2D::Layer() const {
  // Once joined, the stored layer_ answers instead of the object's current layer.
  return physics_ ? layer_ : Object().Layer();
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetMaterial(PhysicsMaterial2D* material) {
  // There is no equality test, so setting the same material again still marks the collider.
  material_ = material;
  ShapeChanged();
}

// Creates the collider's private material on the first call and reuses it later. Each call also
// makes it the current material, replacing a shared one set before.
PhysicsMaterial2D& Collider2D::OwnMaterial() {
  if (!ownMaterial_) {
    ownMaterial_ = std::make_unique<PhysicsMaterial2D>();
    ownMaterial_->SetName(Object().Name() + " material");
  }
  SetMaterial(ownMaterial_.get());
  return *ownMaterial_;
}

void Collider2D::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("isTrigger", isTrigger_);
  f.Field("offset", offset_);
  FieldAsset(f, "material", material_);
}

// Runs Describe for its verdict alone and throws the parts away. Subclasses call it after reading
// their fields, because Describe needs the offset and dimensions already loaded.
void Collider2D::CheckLoadedShape(Fields& f, std::string_view field) const {
  std::vector<ShapePart> parts;
  std::string why;
  if (!Describe(parts, why))
    throw DataError(f.Where(field) + ": impossible " + Type().Name() + " shape: " + why);
}

// --- circle ---------------------------------------------------------------------------------

void CircleCollider2D::SetRadius(float radius) {
  if (radius == radius_) return;
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider2D::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("radius", radius_);
  CheckLoadedShape(f, "radius");
}

bool CircleCollider2D::Describe(std::vector<ShapePart>& parts, std::string& why) const {
  ShapePart part{ShapePart::Kind::Circle, {Offset()}, radius_};
  why = CheckPart(part);
  if (!why.empty()) return false;
  parts.push_back(std::move(part));
  return true;
}

// --- box ------------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vec2 size) {
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

void BoxCollider2D::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("size", size_);
  CheckLoadedShape(f, "size");
}

bool BoxCollider2D::Describe(std::vector<ShapePart>& parts, std::string& why) const {
  // Written as a negated >= so that NaN fails too; infinity would pass that comparison and needs
  // the isfinite tests.
  if (!(size_.x >= kLinearSlop && size_.y >= kLinearSlop) || !std::isfinite(size_.x) ||
      !std::isfinite(size_.y)) {
    why = "a box needs a width and a height of at least 0.005";
    return false;
  }
  // Corners run counter-clockwise from the bottom left: size (2, 1) at offset (3, 0) gives (2,
  // -0.5), (4, -0.5), (4, 0.5), (2, 0.5).
  Vec2 h = size_ * 0.5f, o = Offset();
  parts.push_back(
      {ShapePart::Kind::Polygon,
       {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}},
       0});
  return true;
}

// --- polygon --------------------------------------------------------------------------------

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("points", points_);
  // Describe accepts an empty list, so without this count a file with no points would load.
  if (points_.size() < 3)
    throw DataError(f.Where("points") + ": expected at least three points for a polygon, got " +
                    std::to_string(points_.size()));
  CheckLoadedShape(f, "points");
}

bool PolygonCollider2D::Describe(std::vector<ShapePart>& parts, std::string& why) const {
  // No points is a valid state with no parts, not an error.
  if (points_.empty()) return true;
  // The offset goes onto a copy, so points_ stays as it was set.
  std::vector<Vec2> moved = points_;
  for (Vec2& p : moved) p += Offset();
  return DecomposePolygon(moved, parts, why);
}

// --- edge -----------------------------------------------------------------------------------

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  size_t kept = points_.size();
  // The size test comes first because std::equal reads as many new points as there are old ones.
  // Only points appended to an unchanged list count as growth.
  bool grew = points.size() > kept && std::equal(points_.begin(), points_.end(), points.begin());
  points_ = std::move(points);
  // Fewer than two old points make no segment, so there is nothing to keep.
  if (grew && kept >= 2)
    ShapeGrew(kept);
  else
    ShapeChanged();
}

void EdgeCollider2D::SetEdgeRadius(float radius) {
  if (radius == edgeRadius_) return;
  edgeRadius_ = radius;
  ShapeChanged();
}

void EdgeCollider2D::SetCapsFromCircles(bool fromCircles) {
  if (fromCircles == capsFromCircles_) return;
  capsFromCircles_ = fromCircles;
  ShapeChanged();
}

void EdgeCollider2D::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("points", points_);
  f.Field("edgeRadius", edgeRadius_);
  f.Field("capsFromCircles", capsFromCircles_);
  // The negated form also refuses NaN.
  if (!(edgeRadius_ >= 0))
    throw DataError(f.Where("edgeRadius") + ": expected an edge radius of 0 or more");
  CheckLoadedShape(f, "points");
}

bool EdgeCollider2D::Describe(std::vector<ShapePart>& parts, std::string& why) const {
  return DescribeEdges(points_, edgeRadius_, Offset(), parts, why, capsFromCircles_);
}

}  // namespace ink
