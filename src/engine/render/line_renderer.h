#pragma once
// Draws a polyline through its positions, its width going from startWidth to endWidth and its
// colour along colorGradient (both over the line's length). Positions are in the object's own
// space unless useWorldSpace is set. Corners and ends are round when numCornerVertices /
// numCapVertices are above 0. Its edges fade out over a pixel, so that they do not stair-step.
// In data: {"type": "LineRenderer", "positions": [[0, 0], [1, 1]], "startWidth": 0.1,
//           "endWidth": 0.1, "colorGradient": [{"time": 0, "color": "#202020"}],
//           "useWorldSpace": false, "numCapVertices": 4, "numCornerVertices": 4}

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace ink {

class LineRenderer : public Drawable {
  INK_OBJECT(LineRenderer, Drawable)
 public:
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Gradient colorGradient{Color{1, 1, 1, 1}};
  bool useWorldSpace = true;
  int numCapVertices = 0;
  int numCornerVertices = 0;

  void Serialize(Fields& f) override;
  void Draw(Renderer& renderer, const Camera& camera) const override;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  /// Grows (new points at the origin) or cuts the list of positions.
  void SetPositionCount(int count);
  /// Position i; an index out of range is ignored (logged) when setting, zero when reading.
  void SetPosition(int index, Vec3 p);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  const std::vector<Vec3>& Positions() const { return positions_; }
  void SetColorGradient(const Gradient& g) { colorGradient = g; }
  void SetWidth(float width) { startWidth = endWidth = width; }

  /// The triangles of the line, in world units, with edges `fringe` world units wide that fade
  /// out (Draw makes them a pixel wide; 0: hard edges).
  std::vector<Vertex> BuildWorldMesh(float fringe = 0) const;

 private:
  /// The triangles through `points` (in the space they are given in): the solid line, then its
  /// fringes.
  std::vector<Vertex> BuildMesh(const std::vector<Vec2>& points, float fringe) const;

  struct MeshCache {
    std::vector<Vec3> positions;
    float startWidth = -1, endWidth = -1;
    Gradient gradient;
    int caps = -1, corners = -1;
    bool worldSpace = false;
    float fringe = -1;
    std::vector<Vertex> mesh;
    bool Matches(const LineRenderer& line, float fringe) const;
  };

  std::vector<Vec3> positions_;
  mutable MeshCache cache_;  // the last mesh drawn, in the line's own space
};

}  // namespace ink
