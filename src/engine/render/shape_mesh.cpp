#include "engine/render/shape_mesh.h"

#include <algorithm>

namespace ink {

void AppendEllipse(std::vector<Vec2>& out, Vec2 centre, Vec2 radii, int segments) {
  if (segments < 3) segments = 3;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    out.push_back(centre);
    out.push_back(centre + Vec2{std::cos(a0) * radii.x, std::sin(a0) * radii.y});
    out.push_back(centre + Vec2{std::cos(a1) * radii.x, std::sin(a1) * radii.y});
  }
}

void AppendRoundedBox(std::vector<Vec2>& out, Vec2 min, Vec2 max, float radius,
                      int cornerSegments) {
  float w = max.x - min.x, h = max.y - min.y;
  radius = Clamp(radius, 0, std::min(w, h) / 2);
  std::vector<Vec2> ring;
  if (radius <= 0 || cornerSegments < 1) {
    ring = {min, {max.x, min.y}, max, {min.x, max.y}};
  } else {
    const Vec2 centres[4] = {{max.x - radius, min.y + radius},
                             {max.x - radius, max.y - radius},
                             {min.x + radius, max.y - radius},
                             {min.x + radius, min.y + radius}};
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i <= cornerSegments; ++i) {
        float a = (c - 1) * kPi / 2 + (kPi / 2) * i / cornerSegments;
        ring.push_back(centres[c] + Vec2{std::cos(a), std::sin(a)} * radius);
      }
  }
  Vec2 centre = (min + max) * 0.5f;
  for (size_t i = 0; i < ring.size(); ++i) {
    out.push_back(centre);
    out.push_back(ring[i]);
    out.push_back(ring[(i + 1) % ring.size()]);
  }
}

namespace {

float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a / 2;
}

bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Whether the corner at `i` of the counter-clockwise outline `idx` is an ear.
bool IsEar(const std::vector<Vec2>& pts, const std::vector<int>& idx, size_t i) {
  size_t n = idx.size();
  Vec2 a = pts[idx[(i + n - 1) % n]], b = pts[idx[i]], c = pts[idx[(i + 1) % n]];
  if (Cross(b - a, c - b) <= 0) return false;  // reflex or flat corner
  for (size_t j = 0; j < n; ++j) {
    if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
    if (InsideTriangle(pts[idx[j]], a, b, c)) return false;
  }
  return true;
}

}  // namespace

bool AppendPolygon(std::vector<Vec2>& out, const std::vector<Vec2>& outline) {
  if (outline.size() < 3) return false;
  std::vector<int> idx(outline.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  if (SignedArea(outline) < 0) std::reverse(idx.begin(), idx.end());
  std::vector<Vec2> tris;
  while (idx.size() > 3) {
    bool cut = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      if (!IsEar(outline, idx, i)) continue;
      size_t n = idx.size();
      tris.insert(tris.end(),
                  {outline[idx[(i + n - 1) % n]], outline[idx[i]], outline[idx[(i + 1) % n]]});
      idx.erase(idx.begin() + static_cast<long>(i));
      cut = true;
      break;
    }
    if (!cut) return false;
  }
  tris.insert(tris.end(), {outline[idx[0]], outline[idx[1]], outline[idx[2]]});
  out.insert(out.end(), tris.begin(), tris.end());
  return true;
}

}  // namespace ink
