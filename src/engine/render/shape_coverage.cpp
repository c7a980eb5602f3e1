#include "engine/render/shape_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "engine/render/drawable.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace ink {
namespace {

// The integral of clamp(s, 0, 1) for s from minus infinity to u.
double Ramp(double u) {
  return u <= 0 ? 0 : u >= 1 ? u - 0.5 : u * u / 2;
}

// The share of the pixel columns left of `t` that lie right of an edge crossing a row between
// x0 and x1 (x0 <= x1), its x spread evenly between them as the edge is straight.
double RightOfEdge(double t, double x0, double x1) {
  if (x1 - x0 < 1e-6) return std::clamp(t - (x0 + x1) / 2, 0.0, 1.0);
  return (Ramp(t - x0) - Ramp(t - x1)) / (x1 - x0);
}

// A band of picture rows as steps of coverage along each row: the sum of a row's steps up to
// a column is that pixel's covered share. Which blocks of columns hold any step is kept per
// row, so the rows' long runs without one (a panel's inside) are filled at memory speed.
struct StepBand {
  StepBand(int width, int rows)
      : width(width),
        block(std::max(16, (width + 63) / 64)),
        steps(static_cast<size_t>(width) * static_cast<size_t>(rows)),
        touched(static_cast<size_t>(rows)) {}
  float* Row(int row) { return steps.data() + static_cast<size_t>(row) * width; }
  int width, block;
  std::vector<float> steps;
  std::vector<std::uint64_t> touched;  // bit b: columns b * block onwards hold a step
};

// Adds an edge's part within one row, between x0 and x1 (x0 <= x1) and `height` of the row
// tall (signed by the edge's direction): each column gets the area right of the edge in it.
// Columns left or right of the picture take what they would pass on, so an edge outside
// still counts.
void AddRowEdge(StepBand& band, int row, double x0, double x1, double height) {
  int c0 = std::max(0, static_cast<int>(std::floor(x0)));
  int c1 = std::clamp(static_cast<int>(std::ceil(x1)), 0, band.width - 1);
  if (c0 > c1) return;
  float* steps = band.Row(row);
  double before = 0;
  for (int c = c0; c <= c1; ++c) {
    double share = RightOfEdge(c + 1, x0, x1);
    steps[c] += static_cast<float>(height * (share - before));
    before = share;
  }
  for (int b = c0 / band.block; b <= c1 / band.block; ++b)
    band.touched[row] |= std::uint64_t{1} << b;
}

struct Edge {
  Vec2 top, bottom;  // in pixels, y down: top.y < bottom.y
  float direction;   // +1 or -1: which side is inside
};

// The triangles' edges in pixels (y down), each triangle turned the same way so that the
// inside of every one adds the same sign; flat edges add nothing and are left out, and so are
// triangles with a point that is not a number. Points far off the picture are pulled in, so
// that rows and columns stay within what an int holds.
std::vector<Edge> EdgesOf(const std::vector<Vec2>& triangles, int width, int height) {
  std::vector<Edge> edges;
  edges.reserve(triangles.size());
  constexpr float kFar = 1e6f;
  auto toPixels = [&](Vec2 p) {
    return Vec2{std::clamp(p.x * static_cast<float>(width), -kFar, kFar),
                std::clamp((1 - p.y) * static_cast<float>(height), -kFar, kFar)};
  };
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vec2 a = toPixels(triangles[i]), b = toPixels(triangles[i + 1]), c = toPixels(triangles[i + 2]);
    float turn = Cross(b - a, c - a);
    if (turn == 0 || !std::isfinite(turn)) continue;
    if (turn < 0) std::swap(b, c);
    for (auto [p, q] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      if (p.y == q.y) continue;
      edges.push_back(p.y < q.y ? Edge{p, q, 1.0f} : Edge{q, p, -1.0f});
    }
  }
  return edges;
}

// Adds `edge`'s parts in picture rows first..last (inclusive) to `band`, which holds them
// from row `first`.
void AddEdge(StepBand& band, int first, int last, const Edge& edge) {
  double dxdy = (edge.bottom.x - edge.top.x) / static_cast<double>(edge.bottom.y - edge.top.y);
  int r0 = std::max(first, static_cast<int>(std::floor(edge.top.y)));
  int r1 = std::min(last, static_cast<int>(std::ceil(edge.bottom.y)) - 1);
  for (int r = r0; r <= r1; ++r) {
    double y0 = std::max<double>(r, edge.top.y), y1 = std::min<double>(r + 1, edge.bottom.y);
    if (y1 <= y0) continue;
    double x0 = edge.top.x + (y0 - edge.top.y) * dxdy, x1 = edge.top.x + (y1 - edge.top.y) * dxdy;
    AddRowEdge(band, r - first, std::min(x0, x1), std::max(x0, x1), (y1 - y0) * edge.direction);
  }
}

// A picture row's run [left, right) of full pixels around its middle column (empty, at the
// middle, when the middle pixel is not full).
struct FullRun {
  int left, right;
};

// Writes band row `row` into the picture row at `px` (white, alpha the running sum of the
// steps; overlapping triangles count once inside) and clears its steps for the next band.
FullRun WriteRow(StepBand& band, int row, std::uint8_t* px) {
  const int width = band.width, mid = width / 2;
  float* steps = band.Row(row);
  float sum = 0;
  std::uint8_t pixel[4] = {255, 255, 255, 0};
  bool full = false;
  int runStart = 0;
  FullRun run{mid, mid};
  for (int b = 0, x0 = 0; x0 < width; ++b, x0 += band.block) {
    int x1 = std::min(width, x0 + band.block);
    if (!(band.touched[row] >> b & 1)) {
      for (int x = x0; x < x1; ++x) std::memcpy(px + 4 * x, pixel, 4);
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      if (steps[x] != 0) {
        sum += steps[x];
        steps[x] = 0;
        pixel[3] = static_cast<std::uint8_t>(std::min(1.0f, std::abs(sum)) * 255 + 0.5f);
        if ((pixel[3] == 255) != full) {
          full = !full;
          if (full)
            runStart = x;
          else if (runStart <= mid && mid < x)
            run = {runStart, x};
        }
      }
      std::memcpy(px + 4 * x, pixel, 4);
    }
  }
  band.touched[row] = 0;
  if (full && runStart <= mid) run = {runStart, width};
  return run;
}

// The largest box centred on rows within the rows' full runs: from the middle rows outwards,
// each box as wide as the narrowest run it spans (of equal boxes, the tallest).
OpaqueCore CoreOfRuns(const std::vector<FullRun>& runs, int width) {
  const int h = static_cast<int>(runs.size());
  OpaqueCore best;
  long bestArea = 0;
  int l = 0, r = width;
  for (int y0 = (h + 1) / 2 - 1; y0 >= 0; --y0) {
    int y1 = h - y0;
    l = std::max({l, runs[y0].left, runs[y1 - 1].left});
    r = std::min({r, runs[y0].right, runs[y1 - 1].right});
    long area = static_cast<long>(std::max(0, r - l)) * (y1 - y0);
    if (area > 0 && area >= bestArea) bestArea = area, best = {l, y0, r, y1};
  }
  return best;
}

// Exact area coverage: each edge leaves, row by row, the area to its right in each pixel as
// steps along the row, and a running sum along the row gives each pixel its covered share.
// The cost follows the outline's length plus a fill of each row. Rows are made a band at a
// time, to keep the scratch small: each is written at `rowAt(y)`, then handed to `made` (when
// given) with its full run. Returns every row's full run around its middle.
std::vector<FullRun> ScanRows(const std::vector<Vec2>& triangles, int width, int height,
                              const std::function<std::uint8_t*(int)>& rowAt,
                              const std::function<void(int, const FullRun&)>& made) {
  std::vector<FullRun> runs(static_cast<size_t>(std::max(0, height)));
  if (width <= 0 || height <= 0 || triangles.size() < 3) return runs;
  const std::vector<Edge> edges = EdgesOf(triangles, width, height);
  constexpr int kBandRows = 32;
  StepBand band(width, kBandRows);
  for (int first = 0; first < height; first += kBandRows) {
    int last = std::min(height, first + kBandRows) - 1;
    for (const Edge& e : edges)
      if (e.bottom.y > static_cast<float>(first) && e.top.y < static_cast<float>(last + 1))
        AddEdge(band, first, last, e);
    for (int y = first; y <= last; ++y) {
      runs[y] = WriteRow(band, y - first, rowAt(y));
      if (made) made(y, runs[y]);
    }
  }
  return runs;
}

// The rows of a coverage picture but the full runs around their middles: what is left of a
// large panel once its inside, all alike, is taken out. Row y's pixels left of its run, then
// right of it, start at `at[y]` in `pixels`.
struct RowRims {
  std::vector<std::uint8_t> pixels;
  std::vector<size_t> at;
  std::vector<FullRun> runs;

  // Writes the row's pixels [from, to) at `out`: its rim's where it has them, white and full
  // within its run.
  void Copy(int y, int from, int to, std::uint8_t* out) const {
    const FullRun& run = runs[y];
    const std::uint8_t* rim = pixels.data() + at[y];
    static constexpr std::uint8_t kFull[4] = {255, 255, 255, 255};
    for (int x = from; x < to; ++x, out += 4) {
      if (x < run.left)
        std::memcpy(out, rim + 4 * static_cast<size_t>(x), 4);
      else if (x >= run.right)
        std::memcpy(out, rim + 4 * static_cast<size_t>(run.left + x - run.right), 4);
      else
        std::memcpy(out, kFull, 4);
    }
  }
};

// A band of `rows` rows, or none when either side is empty (Pixel must not be asked of it).
Image BandOf(int width, int rows) {
  return width > 0 && rows > 0 ? Image(width, rows) : Image();
}

}  // namespace

Image RasterizeCoverage(const std::vector<Vec2>& triangles, int width, int height,
                        OpaqueCore* core) {
  if (core) *core = {};
  Image out(width, height);
  if (width <= 0 || height <= 0 || triangles.size() < 3) return out;
  std::vector<FullRun> runs = ScanRows(
      triangles, width, height, [&](int y) { return out.Pixel(0, y); }, nullptr);
  if (core) *core = CoreOfRuns(runs, width);
  return out;
}

// Each row is written into one scratch row and only its rim kept, so the memory of the core is
// never allocated, let alone filled; the bands are put together from the rims once the core is
// known.
CoverageBands RasterizeCoverageBands(const std::vector<Vec2>& triangles, int width, int height) {
  CoverageBands out;
  if (width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  if (static_cast<long>(width) * height < kBandedFromPixels || triangles.size() < 3) {
    out.rows = RasterizeCoverage(triangles, width, height, &out.core);
    return out;
  }
  RowRims rims;
  rims.at.resize(static_cast<size_t>(height));
  std::vector<std::uint8_t> row(static_cast<size_t>(width) * 4);
  rims.runs = ScanRows(
      triangles, width, height, [&](int) { return row.data(); },
      [&](int y, const FullRun& run) {
        rims.at[y] = rims.pixels.size();
        rims.pixels.insert(rims.pixels.end(), row.begin(), row.begin() + 4 * run.left);
        rims.pixels.insert(rims.pixels.end(), row.begin() + 4 * run.right, row.end());
      });
  const OpaqueCore c = CoreOfRuns(rims.runs, width);
  out.core = c;
  const int coreRows = c.Empty() ? 0 : c.y1 - c.y0, coreColumns = c.Empty() ? 0 : c.x1 - c.x0;
  if (2L * coreRows * coreColumns < static_cast<long>(width) * height) {  // not worth bands
    out.rows = Image(width, height);
    for (int y = 0; y < height; ++y) rims.Copy(y, 0, width, out.rows.Pixel(0, y));
    return out;
  }
  out.whole = false;
  out.rows = BandOf(width, height - coreRows);
  out.sides = BandOf(width - coreColumns, coreRows);
  for (int y = 0; y < c.y0; ++y) rims.Copy(y, 0, width, out.rows.Pixel(0, y));
  for (int y = c.y1; y < height; ++y) rims.Copy(y, 0, width, out.rows.Pixel(0, y - coreRows));
  if (!out.sides.Empty())
    for (int y = c.y0; y < c.y1; ++y) {
      rims.Copy(y, 0, c.x0, out.sides.Pixel(0, y - c.y0));
      rims.Copy(y, c.x1, width, out.sides.Pixel(c.x0, y - c.y0));
    }
  return out;
}

std::uint8_t CoverageBands::AlphaAt(int x, int y) const {
  if (whole || y < core.y0) return rows.Pixel(x, y)[3];
  if (y >= core.y1) return rows.Pixel(x, y - (core.y1 - core.y0))[3];
  if (x < core.x0) return sides.Pixel(x, y - core.y0)[3];
  if (x >= core.x1) return sides.Pixel(x - (core.x1 - core.x0), y - core.y0)[3];
  return 255;
}

OpaqueCore FindOpaqueCore(const Image& img) {
  int w = img.width, h = img.height;
  std::vector<FullRun> runs(static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = img.Pixel(0, y);
    auto full = [row](int x) { return row[x * 4 + 3] == 255; };
    int mid = w / 2, l = mid, r = mid;
    if (full(mid)) {
      while (l > 0 && full(l - 1)) --l;
      while (r < w && full(r)) ++r;
    }
    runs[y] = {l, r};
  }
  return CoreOfRuns(runs, w);
}

namespace {

// Draws `picture` tinted, its top-left pixel at (x0, top) on the screen (y up, `top` the upper
// edge), mirrored when asked. The bands around the core are blended and the core is one plain
// fill of the tint: for bands, translucent or not (the same pixels as white texels tinted);
// for a whole picture, when the tint is opaque (a translucent one copies it whole).
void DrawCoverage(Renderer& renderer, const CoverageBands& picture, float x0, float y0,
                  bool mirrorX, bool mirrorY, Color tint) {
  const int w = picture.width, h = picture.height;
  const OpaqueCore& core = picture.core;
  float x1 = x0 + static_cast<float>(w), y1 = y0 + static_cast<float>(h);
  static thread_local std::vector<Vertex> quads;  // reused: drawing runs every frame
  // Adds the box (ax, ay)..(bx, by) of the whole picture's pixels, rows from the top, at its
  // place on the screen; its coordinates are those of `band`, where it starts at (ax - ox,
  // ay - oy).
  auto part = [&](const Image* band, int ox, int oy, int ax, int ay, int bx, int by) {
    if (ax >= bx || ay >= by) return;
    auto corner = [&](int px, int py) {
      Vec2 uv = band ? Vec2{static_cast<float>(px - ox) / static_cast<float>(band->width),
                            static_cast<float>(py - oy) / static_cast<float>(band->height)}
                     : Vec2{};
      float sx = mirrorX ? x1 - px : x0 + px, sy = mirrorY ? y0 + py : y1 - py;
      return Vertex{{sx, sy}, tint, uv};
    };
    Vertex p = corner(ax, ay), q = corner(bx, ay), r = corner(bx, by), s = corner(ax, by);
    quads.insert(quads.end(), {p, q, r, p, r, s});
  };
  auto draw = [&](const Image* band) {
    if (!quads.empty()) renderer.DrawTriangles(quads, band);
    quads.clear();
  };
  quads.clear();
  if (picture.whole) {  // the core is in the picture: a translucent tint copies it whole
    if (tint.a < 1 || core.Empty()) {
      part(&picture.rows, 0, 0, 0, 0, w, h);
      return draw(&picture.rows);
    }
    part(&picture.rows, 0, 0, 0, 0, w, core.y0);  // the bands around the core, blended
    part(&picture.rows, 0, 0, 0, core.y1, w, h);
    part(&picture.rows, 0, 0, 0, core.y0, core.x0, core.y1);
    part(&picture.rows, 0, 0, core.x1, core.y0, w, core.y1);
    draw(&picture.rows);
    part(nullptr, 0, 0, core.x0, core.y0, core.x1, core.y1);  // the core, one plain fill
    return draw(nullptr);
  }
  const int coreRows = core.y1 - core.y0, coreColumns = core.x1 - core.x0;
  part(&picture.rows, 0, 0, 0, 0, w, core.y0);         // above the core
  part(&picture.rows, 0, coreRows, 0, core.y1, w, h);  // below it
  draw(&picture.rows);
  part(&picture.sides, 0, core.y0, 0, core.y0, core.x0, core.y1);            // left of it
  part(&picture.sides, coreColumns, core.y0, core.x1, core.y0, w, core.y1);  // right of it
  draw(&picture.sides);
  part(nullptr, 0, 0, core.x0, core.y0, core.x1, core.y1);  // the core, one plain fill
  draw(nullptr);
}

// A turned or mirrored shape: its picture made turned (in steps fine enough that the rim moves
// about a pixel from one to the next) and drawn upright, centred where the shape's box is.
bool DrawTurnedShape(Renderer& renderer, const Sprite& sprite, const Affine2& toScreen,
                     Color tint) {
  float sx = toScreen.ex.Length(), sy = toScreen.ey.Length();
  if (sx <= 0 || sy <= 0 || std::abs(Dot(toScreen.ex, toScreen.ey)) > 1e-3f * sx * sy)
    return false;  // slanted
  Vec2 lo, hi;
  sprite.MeshBounds(lo, hi);
  int w = static_cast<int>(std::lround(sx * (hi.x - lo.x)));
  int h = static_cast<int>(std::lround(sy * (hi.y - lo.y)));
  if (w < 1 || h < 1) return false;
  bool mirror = Cross(toScreen.ex, toScreen.ey) < 0;
  int steps = std::clamp((static_cast<int>(std::ceil(kPi * std::max(w, h))) + 7) / 8 * 8, 8, 512);
  float turns = std::atan2(toScreen.ex.y, toScreen.ex.x) / (2 * kPi);
  int step = static_cast<int>(std::lround(turns * static_cast<float>(steps))) % steps;
  if (step < 0) step += steps;
  const CoverageBands* picture = sprite.TurnedCoverage(w, h, step, steps, mirror);
  if (!picture) return false;
  Vec2 centre = toScreen.Apply((lo + hi) * 0.5f);
  float x0 = std::round(centre.x - static_cast<float>(picture->width) / 2);
  float y0 = std::round(centre.y - static_cast<float>(picture->height) / 2);
  DrawCoverage(renderer, *picture, x0, y0, false, false, tint);
  return true;
}

}  // namespace

bool DrawSmoothShape(Renderer& renderer, const Sprite& sprite, const Affine2& toScreen,
                     Color tint) {
  if (sprite.shape == SpriteShape::Image) return false;
  bool upright = toScreen.ex.y == 0 && toScreen.ey.x == 0;
  if (!upright) return DrawTurnedShape(renderer, sprite, toScreen, tint);
  if (!sprite.HasSmoothedEdges()) return false;
  if ((toScreen.ex.x < 0 || toScreen.ey.y < 0) && DrawTurnedShape(renderer, sprite, toScreen, tint))
    return true;  // mirrored: a picture made mirrored is copied faster than one drawn flipped
  Vec2 lo, hi;
  sprite.MeshBounds(lo, hi);
  Vec2 a = toScreen.Apply(lo), b = toScreen.Apply(hi);
  float x0 = std::round(std::min(a.x, b.x)), y0 = std::round(std::min(a.y, b.y));
  int w = static_cast<int>(std::round(std::max(a.x, b.x)) - x0);
  int h = static_cast<int>(std::round(std::max(a.y, b.y)) - y0);
  const CoverageBands* picture = sprite.Coverage(w, h);
  if (!picture) return false;
  // The picture's first row is the shape's top; a mirrored mapping mirrors the picture.
  DrawCoverage(renderer, *picture, x0, y0, a.x > b.x, a.y > b.y, tint);
  return true;
}

}  // namespace ink
