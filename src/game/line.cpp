/*
 * Grows one stroke point by point and keeps its drawn line, colliders and ink spending in step.
 * AddPoint holds the refusals, and Accept records a point that passed them all. SetLineWidth has
 * to run before the first point, because each circle takes its radius when it is added and is not
 * resized later.
 */
#include "game/line.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/physics_material_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/line_renderer.h"
#include "game/progress_bar.h"

namespace ink {

INK_TYPE(Line, Component) {}

void Line::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "lineRenderer", lineRenderer);
  FieldObject(f, "edgeCollider", edgeCollider);
  FieldObject(f, "rigidBody", rigidBody);
}

void Line::AddPoint(Vec2 newPoint, int cantDrawOverLayer) {
  // The bar is updated after a point is accepted, so the point that empties it is kept and the
  // next one is refused.
  if (ProgressBar::Instance()->AsMinSize()) return;
  // A refused point leaves the last one in place, so slow movement adds up: with a spacing of 0.1,
  // a step to 0.06 is dropped and a further step to 0.12 is kept.
  if (pointsCount > 0 && Distance(GetLastPoint(), newPoint) < pointsMinDistance) return;
  // The first point has no predecessor and is tested as a zero-length segment.
  Vec2 from = pointsCount > 0 ? points.back() : newPoint;
  if (Crosses(from, newPoint, cantDrawOverLayer)) return;
  Accept(newPoint);
}

bool Line::Crosses(Vec2 from, Vec2 to, int mask) const {
  return static_cast<bool>(Physics2D::LineCast(from, to, static_cast<uint32_t>(mask)));
}

void Line::Accept(Vec2 newPoint) {
  points.push_back(newPoint);
  pointsCount += 1;

  auto* circle = Object().AddComponent<CircleCollider2D>();
  circle->SetOffset(newPoint);
  circle->SetRadius(circleColliderRadius);
  // Each point gets a fresh material of its own; only its bounciness differs from the default.
  circle->OwnMaterial().bounciness = 0.5f;

  if (LineRenderer* r = lineRenderer.Get()) {
    r->SetPositionCount(pointsCount);
    r->SetPosition(pointsCount - 1, Vec3(newPoint.x, newPoint.y, 0));
  }
  ProgressBar::Instance()->DecrementProgress();
  // An edge needs two ends, so a single point sets none.
  if (pointsCount >= 2)
    if (EdgeCollider2D* e = edgeCollider.Get()) e->SetPoints(points);
}

Vec2 Line::GetLastPoint() const {
  const LineRenderer* r = lineRenderer.Get();
  if (pointsCount == 0 || !r || r->PositionCount() == 0) return {};
  return r->GetPosition(r->PositionCount() - 1).xy();
}

void Line::UsePhysics(bool usePhysics) {
  if (Rigidbody2D* b = rigidBody.Get())
    b->SetBodyType(usePhysics ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
}

void Line::SetLineColor(const Gradient& colorGradient) {
  if (LineRenderer* r = lineRenderer.Get()) r->SetColorGradient(colorGradient);
}

void Line::SetPointsMinDistance(float distance) {
  pointsMinDistance = distance;
}

void Line::SetLineWidth(float width) {
  if (LineRenderer* r = lineRenderer.Get()) r->SetWidth(width);
  circleColliderRadius = width * 0.5f;
  if (EdgeCollider2D* e = edgeCollider.Get()) e->SetEdgeRadius(width * 0.5f);
}

}  // namespace ink
