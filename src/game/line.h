#pragma once
// Line: one drawn stroke. A scene object with a line renderer, an edge collider, a 2D rigid body
// and one circle collider per accepted point; every accepted point spends one step of ink. The
// points are world coordinates stored unchanged in the object's own space, so the template must
// sit at the world origin without rotation or scale.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/gradient.h"

namespace ink {

class LineRenderer;
class EdgeCollider2D;
class Rigidbody2D;

class Line : public Component {
  INK_OBJECT(Line, Component)
 public:
  Ref<LineRenderer> lineRenderer;
  Ref<EdgeCollider2D> edgeCollider;
  Ref<Rigidbody2D> rigidBody;
  /// Accepted points in world coordinates, in order.
  std::vector<Vec2> points;
  int pointsCount = 0;

  void Serialize(Fields& f) override;

  /// Appends newPoint unless the ink is out, it lies closer than the minimum spacing to the last
  /// point, or the segment from the last point crosses a collider on `cantDrawOverLayer`.
  void AddPoint(Vec2 newPoint, int cantDrawOverLayer);
  /// The renderer's last position, or the zero vector before the first point.
  Vec2 GetLastPoint() const;
  /// Kinematic while drawing (false), dynamic once released (true).
  void UsePhysics(bool usePhysics);
  void SetLineColor(const Gradient& colorGradient);
  void SetPointsMinDistance(float distance);
  /// Renderer width, circle radius and edge radius follow the stroke width.
  void SetLineWidth(float width);

  float PointsMinDistance() const { return pointsMinDistance; }
  float CircleColliderRadius() const { return circleColliderRadius; }

 private:
  bool Crosses(Vec2 from, Vec2 to, int mask) const;
  void Accept(Vec2 newPoint);

  float pointsMinDistance = 0.1f;
  float circleColliderRadius = 0;
};

}  // namespace ink
