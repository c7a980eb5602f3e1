#include "engine/render/shape_mesh.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// Both halves of the axis-aligned box lo..hi, sharing its diagonal: a renderer can tell the pair
// is a rectangle and fill it as one.
void AppendBox(std::vector<Vec2>& out, Vec2 lo, Vec2 hi) {
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Triangles from `hub` to consecutive points of `ring` from index a to index b (wrapping).
void AppendFan(std::vector<Vec2>& out, Vec2 hub, const std::vector<Vec2>& ring, size_t a,
               size_t b) {
  for (size_t i = a; i != b; i = (i + 1) % ring.size())
    out.insert(out.end(), {hub, ring[i], ring[(i + 1) % ring.size()]});
}

}  // namespace

// A fan from the centre gives long thin triangles whose bounding boxes (what a software
// rasteriser walks) overlap many times over; instead the largest box inside the outline is one
// rectangle and only the four caps around it are fans, from the middle of the box's sides.
void AppendEllipse(std::vector<Vec2>& out, Vec2 centre, Vec2 radii, int segments) {
  if (segments < 3) segments = 3;
  segments = (segments + 3) / 4 * 4;  // corners of the box on the outline need a multiple of 4
  std::vector<Vec2> ring(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    ring[i] = centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y};
  }
  size_t n = ring.size(), k = std::max<size_t>(1, (n + 4) / 8);  // the point nearest 45 degrees
  size_t corners[4] = {k, n / 2 - k, n / 2 + k, n - k};
  Vec2 hi = ring[corners[0]], lo = ring[corners[2]];
  AppendBox(out, lo, hi);
  const Vec2 hubs[4] = {{centre.x, hi.y}, {lo.x, centre.y}, {centre.x, lo.y}, {hi.x, centre.y}};
  for (int c = 0; c < 4; ++c) AppendFan(out, hubs[c], ring, corners[c], corners[(c + 1) % 4]);
}

// The body as three boxes (middle column, left and right strips) and each corner as a fan from
// its own centre: rectangles for the renderer, small triangles at the corners.
void AppendRoundedBox(std::vector<Vec2>& out, Vec2 min, Vec2 max, float radius,
                      int cornerSegments) {
  float w = max.x - min.x, h = max.y - min.y;
  radius = Clamp(radius, 0, std::min(w, h) / 2);
  if (radius <= 0 || cornerSegments < 1) return AppendBox(out, min, max);
  AppendBox(out, {min.x + radius, min.y}, {max.x - radius, max.y});
  AppendBox(out, {min.x, min.y + radius}, {min.x + radius, max.y - radius});
  AppendBox(out, {max.x - radius, min.y + radius}, {max.x, max.y - radius});
  const Vec2 centres[4] = {{max.x - radius, min.y + radius},
                           {max.x - radius, max.y - radius},
                           {min.x + radius, max.y - radius},
                           {min.x + radius, min.y + radius}};
  for (int c = 0; c < 4; ++c) {
    std::vector<Vec2> arc;
    // The arc's ends lie exactly on the boxes' edges: a hair's gap there lets a pixel whose
    // centre sits on that edge fall between the triangles.
    const Vec2 ends[5] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i <= cornerSegments; ++i) {
      float a = (c - 1) * kPi / 2 + (kPi / 2) * i / cornerSegments;
      Vec2 dir = i == 0                ? ends[c]
                 : i == cornerSegments ? ends[c + 1]
                                       : Vec2{std::cos(a), std::sin(a)};
      arc.push_back(centres[c] + dir * radius);
    }
    AppendFan(out, centres[c], arc, 0, arc.size() - 1);
  }
}

namespace {

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

constexpr float kEps = 1e-7f;

// Inside or on the edge, unless it is one of the corners: an outline that touches itself
// (a vertex on a would-be diagonal) must block the cut, a vertex repeated at a corner not.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  if (p == a || p == b || p == c) return false;
  float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  return d1 >= -kEps && d2 >= -kEps && d3 >= -kEps;
}

float Turn(const std::vector<Vec2>& pts, const std::vector<int>& idx, size_t i) {
  size_t n = idx.size();
  Vec2 a = pts[idx[(i + n - 1) % n]], b = pts[idx[i]], c = pts[idx[(i + 1) % n]];
  return Cross(b - a, c - b);
}

// Whether the corner at `i` of the counter-clockwise outline `idx` is an ear.
bool IsEar(const std::vector<Vec2>& pts, const std::vector<int>& idx, size_t i) {
  size_t n = idx.size();
  if (Turn(pts, idx, i) <= kEps) return false;  // reflex or flat corner
  Vec2 a = pts[idx[(i + n - 1) % n]], b = pts[idx[i]], c = pts[idx[(i + 1) % n]];
  for (size_t j = 0; j < n; ++j) {
    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
    if (InsideTriangle(pts[idx[j]], a, b, c)) return false;
  }
  return true;
}

// Whether segments ab and cd cross at a point inside both (touching or overlapping is not).
bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) &&
         ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps));
}

bool CrossesItself(const std::vector<Vec2>& p) {
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (Crosses(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

}  // namespace

bool AppendPolygon(std::vector<Vec2>& out, const std::vector<Vec2>& outline) {
  if (outline.size() < 3) return false;
  std::vector<int> idx(outline.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  if (SignedArea(outline) < 0) std::reverse(idx.begin(), idx.end());
  if (CrossesItself(outline)) return false;
  std::vector<Vec2> tris;
  while (idx.size() > 3) {
    bool cut = false;
    // A corner on a straight stretch adds no area: drop it first, so touching edges (two parts
    // of a shape meeting along a line) leave ears to cut.
    for (size_t i = 0; i < idx.size() && !cut; ++i)
      if (std::abs(Turn(outline, idx, i)) <= kEps) {
        idx.erase(idx.begin() + static_cast<long>(i));
        cut = true;
      }
    for (size_t i = 0; i < idx.size() && !cut; ++i) {
      if (!IsEar(outline, idx, i)) continue;
      size_t n = idx.size();
      tris.insert(tris.end(),
                  {outline[idx[(i + n - 1) % n]], outline[idx[i]], outline[idx[(i + 1) % n]]});
      idx.erase(idx.begin() + static_cast<long>(i));
      cut = true;
    }
    if (!cut) return false;
  }
  tris.insert(tris.end(), {outline[idx[0]], outline[idx[1]], outline[idx[2]]});
  out.insert(out.end(), tris.begin(), tris.end());
  return true;
}

}  // namespace ink
