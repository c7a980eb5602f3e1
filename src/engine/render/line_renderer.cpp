#include "engine/render/line_renderer.h"

#include <algorithm>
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

Color Clear(Color c) {
  return {c.r, c.g, c.b, 0};
}

// A band `fringe` wide across the edge from p0 to p1 (outward along n), its colour fading from
// the inner side to nothing on the outer: the edge's pixels take the share of the line they hold.
void AppendFringe(std::vector<Vertex>& out, Vec2 p0, Vec2 p1, Vec2 n0, Vec2 n1, float fringe,
                  Color c0, Color c1) {
  Vec2 i0 = p0 - n0 * (fringe / 2), o0 = p0 + n0 * (fringe / 2);
  Vec2 i1 = p1 - n1 * (fringe / 2), o1 = p1 + n1 * (fringe / 2);
  out.insert(out.end(), {{i0, c0, {}},
                         {o0, Clear(c0), {}},
                         {o1, Clear(c1), {}},
                         {i0, c0, {}},
                         {o1, Clear(c1), {}},
                         {i1, c1, {}}});
}

// The fringe along an arc of `radius` around `centre` from the direction `first`, turning
// through `turn` radians in `slices`.
void AppendArcFringe(std::vector<Vertex>& out, Vec2 centre, Vec2 first, float radius, float turn,
                     Color c, int slices, float fringe) {
  float a0 = std::atan2(first.y, first.x);
  Vec2 prev = first;
  for (int i = 1; i <= slices; ++i) {
    float a = a0 + turn * i / slices;
    Vec2 next{std::cos(a), std::sin(a)};
    AppendFringe(out, centre + prev * radius, centre + next * radius, prev, next, fringe, c, c);
    prev = next;
  }
}

struct FringePoint {
  Vec2 at, out;  // on the line's edge, and the way out of the line there
  Color colour;
};

// Whether the points of `f` between a and b lie within `tolerance` of the chord from a to b,
// and the chord is at most `maxLength` long: SDL's software renderer walks every pixel of a
// triangle's box, so a long band, once the line turns it slanted, costs more than short ones.
bool NearChord(const std::vector<FringePoint>& f, size_t a, size_t b, float tolerance,
               float maxLength) {
  Vec2 d = f[b].at - f[a].at;
  float length = d.Length();
  if (length <= 0 || length > maxLength) return false;
  for (size_t k = a + 1; k < b; ++k)
    if (std::abs(Cross(d, f[k].at - f[a].at)) / length > tolerance) return false;
  return true;
}

// The fringe along one side of the line (side 1: its left, -1: its right) through `at`, the
// points that start its segments and its last point, half[k] wide at each: through the edge's
// point on the bisector at each corner, or along the arc on the outer side of a round corner.
// Stretches that stay within a third of the fringe of straight share one band, up to a size
// (see NearChord): SDL's software renderer spends much on each triangle, and a stroke of many
// short segments gets far fewer bands.
void AppendSideFringe(std::vector<Vertex>& out, const std::vector<Vec2>& at,
                      const std::vector<float>& half, const std::vector<Color>& colours, float side,
                      bool round, float fringe) {
  size_t m = at.size();
  std::vector<FringePoint> f;
  for (size_t k = 0; k < m; ++k) {
    Vec2 in = (at[k > 0 ? k : 1] - at[k > 0 ? k - 1 : 0]).Normalized();
    Vec2 next = k + 1 < m ? (at[k + 1] - at[k]).Normalized() : in;
    Vec2 n0 = LeftOf(in) * side, n1 = LeftOf(next) * side;
    float turn = std::atan2(Cross(n0, n1), Dot(n0, n1));
    bool outer = Cross(in, next) * side < 0;  // the line turns away from this side
    if (outer && std::abs(turn) > 1e-4f) {
      int steps = round ? std::max(1, static_cast<int>(std::ceil(std::abs(turn) / (kPi / 6)))) : 1;
      for (int s = 0; s <= steps; ++s) {
        float a = turn * static_cast<float>(s) / static_cast<float>(steps);
        Vec2 dir{n0.x * std::cos(a) - n0.y * std::sin(a), n0.x * std::sin(a) + n0.y * std::cos(a)};
        f.push_back({at[k] + dir * half[k], dir, colours[k]});
      }
      continue;
    }
    Vec2 mid = n0 + n1;
    mid = mid.Length() > 1e-4f ? mid.Normalized() : n0;
    f.push_back({at[k] + mid * half[k], mid, colours[k]});
  }
  for (size_t a = 0; a + 1 < f.size();) {
    size_t b = a + 1;
    constexpr float kMaxBandPixels = 64;
    while (b + 1 < f.size() && NearChord(f, a, b + 1, fringe / 3, kMaxBandPixels * fringe)) ++b;
    // Neighbouring bands overlap a little: along a shared edge pixels could fall through.
    Vec2 reach = (f[b].at - f[a].at).Normalized() * (fringe / 4);
    AppendFringe(out, f[a].at - reach, f[b].at + reach, f[a].out, f[b].out, fringe, f[a].colour,
                 f[b].colour);
    a = b;
  }
}

}  // namespace

// Segments as quads; a round corner fills only the wedge the two quads leave open on the outer
// side of the turn (the inner side they overlap), and a round end is a half disc. A disc at
// every point would draw the same outline with many times the triangles.
std::vector<Vertex> LineRenderer::BuildMesh(const std::vector<Vec2>& pts, float fringe) const {
  std::vector<Vertex> out, edges;
  size_t n = pts.size();
  if (n < 2) return out;
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Distance(pts[i - 1], pts[i]);
  float total = along.back();
  auto frac = [&](size_t i) { return total > 0 ? along[i] / total : 0.0f; };
  // With a fringe, the fringe fades out across the edges, from half its width inside to half
  // outside, and the solid line reaches a quarter of it into the fringe: a shared edge would
  // let pixels through between the two.
  auto outline = [&](size_t i) { return LerpF(startWidth, endWidth, frac(i)); };
  auto width = [&](size_t i) { return std::max(0.0f, outline(i) - fringe / 2); };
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
  if (fringe > 0) {
    std::vector<Vec2> at;
    std::vector<float> half;
    std::vector<Color> colours;
    for (size_t i : kept)
      at.push_back(pts[i]), half.push_back(outline(i) / 2), colours.push_back(colour(i));
    for (float side : {1.0f, -1.0f})
      AppendSideFringe(edges, at, half, colours, side, numCornerVertices > 0, fringe);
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
    if (fringe > 0) {
      AppendArcFringe(edges, pts[first], LeftOf(ds), outline(first) / 2, kPi, colour(first), slices,
                      fringe);
      AppendArcFringe(edges, pts[last], -LeftOf(de), outline(last) / 2, kPi, colour(last), slices,
                      fringe);
    }
  }
  // The fringes come after the whole solid line, so that none is painted over by it and
  // SDL gets them as one see-through run after one opaque one.
  out.insert(out.end(), edges.begin(), edges.end());
  return out;
}

std::vector<Vertex> LineRenderer::BuildWorldMesh(float fringe) const {
  std::vector<Vec2> pts(positions_.size());
  for (size_t i = 0; i < pts.size(); ++i)
    pts[i] = useWorldSpace ? positions_[i].xy() : Object().TransformPoint(positions_[i].xy());
  return BuildMesh(pts, fringe);
}

bool LineRenderer::MeshCache::Matches(const LineRenderer& l, float f) const {
  return positions == l.positions_ && startWidth == l.startWidth && endWidth == l.endWidth &&
         gradient == l.colorGradient && caps == l.numCapVertices &&
         corners == l.numCornerVertices && worldSpace == l.useWorldSpace && fringe == f;
}

namespace {

// One screen pixel in the units `toScreen` maps from.
float PixelIn(const Affine2& toScreen) {
  float scale = toScreen.MaxScale();
  return scale > 0 ? 1 / scale : 0;
}

}  // namespace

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
    Affine2 toScreen = WorldToScreen(camera);
    std::vector<Vertex> mesh = BuildWorldMesh(PixelIn(toScreen));
    for (Vertex& v : mesh) v.position = toScreen.Apply(v.position);
    if (!mesh.empty()) renderer.DrawTriangles(mesh, nullptr);
    return;
  }
  Affine2 toScreen = useWorldSpace ? WorldToScreen(camera) : LocalToScreen(Object(), camera);
  float fringe = PixelIn(toScreen);
  if (!cache_.Matches(*this, fringe)) {
    std::vector<Vec2> pts(positions_.size());
    for (size_t i = 0; i < pts.size(); ++i) pts[i] = positions_[i].xy();
    cache_ = {positions_,        startWidth,    endWidth, colorGradient,         numCapVertices,
              numCornerVertices, useWorldSpace, fringe,   BuildMesh(pts, fringe)};
  }
  if (cache_.mesh.empty()) return;
  static thread_local std::vector<Vertex> out;  // reused: drawing runs every frame
  out = cache_.mesh;
  for (Vertex& v : out) v.position = toScreen.Apply(v.position);
  renderer.DrawTriangles(out, nullptr);
}

}  // namespace ink
