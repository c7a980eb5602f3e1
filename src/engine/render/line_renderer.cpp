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

// An arc around `centre` from `first` to `last` (points at the same distance from it), turning
// through `turn` radians, filled by a fan from `hub`. The hub lies inside the quad next to it,
// so the fan overlaps that quad instead of meeting it along an edge through `centre`: SDL's
// software rasteriser is not watertight there and would let pixels through.
void AppendArc(std::vector<Vertex>& out, Vec2 centre, Vec2 hub, Vec2 first, Vec2 last, float turn,
               Color c, int slices) {
  float a0 = std::atan2(first.y - centre.y, first.x - centre.x);
  float radius = Distance(first, centre);
  Vec2 prev = first;
  for (int i = 1; i <= slices; ++i) {
    float a = a0 + turn * i / slices;
    Vec2 next = i == slices ? last : centre + Vec2{std::cos(a), std::sin(a)} * radius;
    out.insert(out.end(), {{hub, c, {}}, {prev, c, {}}, {next, c, {}}});
    prev = next;
  }
}

// The left side of travel along `d` (unit), as the segments' quads take it.
Vec2 LeftOf(Vec2 d) {
  return {-d.y, d.x};
}

void AppendSegment(std::vector<Vertex>& out, Vec2 a, Vec2 b, float wa, float wb, Color ca,
                   Color cb) {
  Vec2 n = LeftOf((b - a).Normalized());
  Vec2 a0 = a + n * (wa / 2), a1 = a - n * (wa / 2), b0 = b + n * (wb / 2), b1 = b - n * (wb / 2);
  out.insert(out.end(),
             {{a0, ca, {}}, {a1, ca, {}}, {b1, cb, {}}, {a0, ca, {}}, {b1, cb, {}}, {b0, cb, {}}});
}

}  // namespace

// Segments as quads; a round corner fills only the wedge the two quads leave open on the outer
// side of the turn (the inner side they overlap), and a round end is a half disc. A disc at
// every point would draw the same outline with many times the triangles.
std::vector<Vertex> LineRenderer::BuildMesh(const std::vector<Vec2>& pts) const {
  std::vector<Vertex> out;
  size_t n = pts.size();
  if (n < 2) return out;
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
  float total = along.back();
  auto frac = [&](size_t i) { return total > 0 ? along[i] / total : 0.0f; };
  auto width = [&](size_t i) { return LerpF(startWidth, endWidth, frac(i)); };
  auto colour = [&](size_t i) { return colorGradient.Evaluate(frac(i)); };
  std::vector<size_t> kept;  // points that start a segment of some length, and the last one
  for (size_t i = 0; i < n; ++i)
    if (kept.empty() || pts[i] != pts[kept.back()]) kept.push_back(i);
  if (kept.size() < 2) return out;
  for (size_t k = 0; k + 1 < kept.size(); ++k) {
    size_t i = kept[k], j = kept[k + 1];
    // Each segment reaches back a little into the one before, so the two overlap instead of
    // meeting along an edge (which the rasteriser may leave pixels open on).
    // The reach carries on the segment's own widths and colours, so at its points it stays as
    // it was.
    float reach = k == 0 ? 0 : std::min(width(i) / 4, Distance(pts[kept[k - 1]], pts[i]) / 2);
    float t = reach / Distance(pts[i], pts[j]);
    Color ci = colour(i), cj = colour(j);
    Color from{ci.r + (ci.r - cj.r) * t, ci.g + (ci.g - cj.g) * t, ci.b + (ci.b - cj.b) * t,
               ci.a + (ci.a - cj.a) * t};
    AppendSegment(out, pts[i] - (pts[j] - pts[i]).Normalized() * reach, pts[j],
                  width(i) + (width(i) - width(j)) * t, width(j), from, cj);
  }
  for (size_t k = 1; k + 1 < kept.size() && numCornerVertices > 0; ++k) {
    size_t i = kept[k];
    Vec2 d0 = (pts[i] - pts[kept[k - 1]]).Normalized(),
         d1 = (pts[kept[k + 1]] - pts[i]).Normalized();
    float turn = std::atan2(Cross(d0, d1), Dot(d0, d1));
    if (turn == 0) continue;  // even a slight turn opens a gap a pixel centre can fall in
    // The outer side is to the right of a left turn and to the left of a right one.
    float side = turn > 0 ? -width(i) / 2 : width(i) / 2;
    Vec2 o0 = LeftOf(d0) * side, o1 = LeftOf(d1) * side;
    Vec2 hub = pts[i] - (o0 + o1).Normalized() * (width(i) / 4);  // on the inner side
    int slices = std::max(1, static_cast<int>(std::ceil(numCornerVertices * std::abs(turn) / kPi)));
    AppendArc(out, pts[i], hub, pts[i] + o0, pts[i] + o1, turn, colour(i), slices);
  }
  if (numCapVertices > 0) {
    size_t first = kept[0], second = kept[1], last = kept.back(), before = kept[kept.size() - 2];
    Vec2 ds = (pts[second] - pts[first]).Normalized(), de = (pts[last] - pts[before]).Normalized();
    int slices = std::max(2, numCapVertices * 2);
    float hs = width(first) / 2, he = width(last) / 2;
    float ins = std::min(hs / 2, Distance(pts[first], pts[second]) / 2);
    float ine = std::min(he / 2, Distance(pts[last], pts[before]) / 2);
    AppendArc(out, pts[first], pts[first] + ds * ins, pts[first] + LeftOf(ds) * hs,
              pts[first] - LeftOf(ds) * hs, kPi, colour(first), slices);
    AppendArc(out, pts[last], pts[last] - de * ine, pts[last] - LeftOf(de) * he,
              pts[last] + LeftOf(de) * he, kPi, colour(last), slices);
  }
  return out;
}

std::vector<Vertex> LineRenderer::BuildWorldMesh() const {
  std::vector<Vec2> pts(positions_.size());
  for (size_t i = 0; i < pts.size(); ++i)
    pts[i] = useWorldSpace ? positions_[i].xy() : Object().TransformPoint(positions_[i].xy());
  return BuildMesh(pts);
}

bool LineRenderer::MeshCache::Matches(const LineRenderer& l) const {
  return positions == l.positions_ && startWidth == l.startWidth && endWidth == l.endWidth &&
         gradient == l.colorGradient && caps == l.numCapVertices &&
         corners == l.numCornerVertices && worldSpace == l.useWorldSpace;
}

// A line in its own space keeps its mesh while its points and looks stay (a stroke that only
// moves with its body is not rebuilt each frame); widths are world units, so this holds while
// the object's placement neither scales nor slants.
void LineRenderer::Draw(Renderer& renderer, const Camera& camera) const {
  Affine2 toWorld{Object().TransformPoint({0, 0}), {1, 0}, {0, 1}};
  if (!useWorldSpace) {
    toWorld.ex = Object().TransformPoint({1, 0}) - toWorld.origin;
    toWorld.ey = Object().TransformPoint({0, 1}) - toWorld.origin;
  }
  bool rigid = useWorldSpace || (std::abs(toWorld.ex.Length() - 1) < 1e-4f &&
                                 std::abs(toWorld.ey.Length() - 1) < 1e-4f &&
                                 std::abs(Dot(toWorld.ex, toWorld.ey)) < 1e-4f);
  if (!rigid) {
    std::vector<Vertex> mesh = BuildWorldMesh();
    Affine2 toScreen = WorldToScreen(camera);
    for (Vertex& v : mesh) v.position = toScreen.Apply(v.position);
    if (!mesh.empty()) renderer.DrawTriangles(mesh, nullptr);
    return;
  }
  if (!cache_.Matches(*this)) {
    std::vector<Vec2> pts(positions_.size());
    for (size_t i = 0; i < pts.size(); ++i) pts[i] = positions_[i].xy();
    cache_ = {positions_,     startWidth,        endWidth,      colorGradient,
              numCapVertices, numCornerVertices, useWorldSpace, BuildMesh(pts)};
  }
  if (cache_.mesh.empty()) return;
  Affine2 toScreen = useWorldSpace ? WorldToScreen(camera) : LocalToScreen(Object(), camera);
  static thread_local std::vector<Vertex> out;  // reused: drawing runs every frame
  out = cache_.mesh;
  for (Vertex& v : out) v.position = toScreen.Apply(v.position);
  renderer.DrawTriangles(out, nullptr);
}

}  // namespace ink
