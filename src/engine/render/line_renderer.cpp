#include "engine/render/line_renderer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_mesh.h"

namespace ink {

INK_TYPE(LineRenderer, Drawable) {
  b.Method("SetPositionCount", &LineRenderer::SetPositionCount);
  b.Method("SetWidth", &LineRenderer::SetWidth);
}

void LineRenderer::Serialize(Fields& f) {
  Super::Serialize(f);
  if (f.Has("positions")) {
    std::vector<Vec2> pts;
    f.Field("positions", pts);
    positions_.assign(pts.begin(), pts.end());
  }
  f.Field("startWidth", startWidth);
  f.Field("endWidth", endWidth);
  colorGradient.Read(f, "colorGradient");
  f.Field("useWorldSpace", useWorldSpace);
  f.Field("numCapVertices", numCapVertices);
  f.Field("numCornerVertices", numCornerVertices);
  if (startWidth < 0 || endWidth < 0)
    throw DataError(f.Where("startWidth") + ": expected widths of 0 or more");
}

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(count < 0 ? 0 : static_cast<size_t>(count));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index < 0 || index >= PositionCount()) {
    Log::Error("[LineRenderer] position " + std::to_string(index) + " is out of range (count " +
               std::to_string(PositionCount()) + "); set the position count first");
    return;
  }
  positions_[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return {};
  return positions_[index];
}

namespace {

void AppendDisc(std::vector<Vertex>& out, Vec2 centre, float radius, Color c, int vertices) {
  std::vector<Vec2> tri;
  AppendEllipse(tri, centre, {radius, radius}, std::max(12, vertices * 4));
  for (Vec2 p : tri) out.push_back({p, c, {}});
}

void AppendSegment(std::vector<Vertex>& out, Vec2 a, Vec2 b, float wa, float wb, Color ca,
                   Color cb) {
  Vec2 d = (b - a).Normalized();
  if (d == Vec2{}) return;
  Vec2 n{-d.y, d.x};
  Vec2 a0 = a + n * (wa / 2), a1 = a - n * (wa / 2), b0 = b + n * (wb / 2), b1 = b - n * (wb / 2);
  out.insert(out.end(),
             {{a0, ca, {}}, {a1, ca, {}}, {b1, cb, {}}, {a0, ca, {}}, {b1, cb, {}}, {b0, cb, {}}});
}

}  // namespace

std::vector<Vertex> LineRenderer::BuildWorldMesh() const {
  std::vector<Vertex> out;
  size_t n = positions_.size();
  if (n < 2) return out;
  std::vector<Vec2> pts(n);
  for (size_t i = 0; i < n; ++i)
    pts[i] = useWorldSpace ? positions_[i].xy() : Object().TransformPoint(positions_[i].xy());
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
  float total = along.back();
  auto frac = [&](size_t i) { return total > 0 ? along[i] / total : 0.0f; };
  auto width = [&](size_t i) { return LerpF(startWidth, endWidth, frac(i)); };
  auto colour = [&](size_t i) { return colorGradient.Evaluate(frac(i)); };
  for (size_t i = 0; i + 1 < n; ++i)
    AppendSegment(out, pts[i], pts[i + 1], width(i), width(i + 1), colour(i), colour(i + 1));
  for (size_t i = 0; i < n; ++i) {
    bool end = i == 0 || i + 1 == n;
    int verts = end ? numCapVertices : numCornerVertices;
    if (verts > 0) AppendDisc(out, pts[i], width(i) / 2, colour(i), verts);
  }
  return out;
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) const {
  std::vector<Vertex> mesh = BuildWorldMesh();
  if (mesh.empty()) return;
  Affine2 toScreen = WorldToScreen(camera);
  for (Vertex& v : mesh) v.position = toScreen.Apply(v.position);
  renderer.DrawTriangles(mesh, nullptr);
}

}  // namespace ink
