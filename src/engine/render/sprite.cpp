/*
 * Checks a sprite's loaded fields and turns them into what drawing needs: a triangle mesh, decoded
 * pixels for a picture, or coverage pictures for a shape. Serialize validates the fields, OnLoaded
 * then reads a picture's bytes and header, and Pixels decodes them on its first call. Mesh,
 * Coverage and TurnedCoverage build on demand and keep their results, though they are const. A
 * change to the shape's fields must therefore be followed by ClearMeshes, or old geometry stays in
 * use.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/render/picture_budget.h"
#include "engine/render/png_codec.h"
#include "engine/render/shape_coverage.h"
#include "engine/render/shape_mesh.h"

namespace ink {

INK_TYPE(Sprite, Asset) {}

namespace {
// A name's place in this list is its SpriteShape value, since Serialize casts between the two, so
// the order must match the enum.
const std::vector<std::string> kShapeNames = {"image", "circle", "box", "capsule", "polygon"};
constexpr int kCircleSegments[Sprite::kDetailLevels] = {12, 24, 48};
constexpr int kCornerSegments[Sprite::kDetailLevels] = {2, 4, 8};
constexpr float kFinePixels[Sprite::kDetailLevels - 1] = {16, 48};  // sizes where detail rises
// What a coverage picture of w x h pixels counts against the bound: its whole size.
size_t WholeBytes(int w, int h) {
  return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

std::string MiB(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1 << 20));
  return text;
}
}  // namespace

void Sprite::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("image", image);
  int s = static_cast<int>(shape);
  f.Enum("shape", s, kShapeNames);
  shape = static_cast<SpriteShape>(s);
  f.Field("size", size);
  f.Field("cornerRadius", cornerRadius);
  f.Field("points", points);
  f.Field("color", color);
  f.Field("pixelsPerUnit", pixelsPerUnit);
  f.Field("pivot", pivot);
  if (f.Has("border")) {
    std::vector<float> b;
    f.Field("border", b);
    // Written as !(v >= 0) rather than v < 0 so that a NaN is refused too.
    if (b.size() != 4 || std::any_of(b.begin(), b.end(), [](float v) { return !(v >= 0); }))
      throw DataError(f.Where("border") + ": expected [left, bottom, right, top], each 0 or more");
    border = {b[0], b[1], b[2], b[3]};
  }
  if (shape == SpriteShape::Image && image.empty())
    throw DataError(f.Where("image") + ": expected a picture file name or a \"shape\"");
  // The picture is read once every asset is loaded; a fault then names this place too.
  imageWhere_ = shape == SpriteShape::Image ? f.Where("image") : std::string();
  if (shape != SpriteShape::Image && shape != SpriteShape::Polygon && (size.x <= 0 || size.y <= 0))
    throw DataError(f.Where("size") + ": expected a width and height above 0");
  if (shape == SpriteShape::Polygon && points.size() < 3)
    throw DataError(f.Where("points") + ": expected at least three points");
  // A trial cut whose triangles are thrown away: Mesh ignores AppendPolygon's result, so a bad
  // outline has to be caught here, where the field's place can be named.
  std::vector<Vec2> triangles;
  if (shape == SpriteShape::Polygon && !AppendPolygon(triangles, points))
    throw DataError(f.Where("points") + ": expected an outline that does not cross itself");
  if (pixelsPerUnit <= 0) throw DataError(f.Where("pixelsPerUnit") + ": expected above 0");
  ClearMeshes();
}

void Sprite::OnLoaded() {
  if (shape != SpriteShape::Image || image.empty()) return;
  std::string error;
  if (!ReadPicture(folder + "/" + image, error))
    throw DataError((imageWhere_.empty() ? "" : imageWhere_ + ": ") + "sprite '" + Name() +
                    "': " + error);
}

bool Sprite::ReadPicture(const std::string& path, std::string& error) {
  // Most pictures (the store's, the level icons) show on screens that open later or never:
  // reading the bytes and the header catches a missing or foreign file now, and the costly
  // decoding waits for the first draw.
  auto encoded = std::make_shared<Encoded>();
  encoded->path = path;
  if (!ReadPngBytes(path, encoded->bytes, error)) return false;
  int w = 0, h = 0;
  if (!ReadPngHeader(encoded->bytes, w, h, error)) return error = path + ": " + error, false;
  // Nothing in the sprite changes until both reads have passed, so a failure leaves the earlier
  // picture in place. Dropping pixels_ makes the next Pixels call decode the new bytes.
  pixels_.reset();
  encoded_ = std::move(encoded);
  pictureWidth_ = w;
  pictureHeight_ = h;
  ClearMeshes();
  return true;
}

const Image* Sprite::Pixels() const {
  if (!pixels_ && encoded_) {
    // Taking the bytes out of encoded_ first makes this a single attempt: after a failed decode or
    // a refused budget, later calls return null without logging again.
    std::shared_ptr<const Encoded> encoded = std::move(encoded_);
    std::string error;
    std::shared_ptr<Image> pixels = TakeBudget(error);
    if (pixels && DecodePng(encoded->bytes, *pixels, error))
      pixels_ = std::move(pixels);
    else
      Log::Error("sprite '" + Name() + "': " + encoded->path + ": " + error);
  }
  return pixels_.get();
}

// Charges width x height x 4 bytes, such as 2 MiB for 1024 x 512, and ties the refund to the
// shared pointer's deleter, so a decode that fails also gives its bytes back.
std::shared_ptr<Image> Sprite::TakeBudget(std::string& error) const {
  // The header's size, known before decoding: a picture over the budget costs nothing.
  size_t bytes = static_cast<size_t>(pictureWidth_) * static_cast<size_t>(pictureHeight_) * 4;
  if (!PictureBudget::Take(bytes)) {
    error = "not decoded: its " + std::to_string(pictureWidth_) + " x " +
            std::to_string(pictureHeight_) + " pixels would pass the " +
            MiB(PictureBudget::Limit()) + " budget of decoded pictures (" +
            MiB(PictureBudget::Used()) + " in use)";
    return nullptr;
  }
  // Whoever lets go of the pixels last gives their bytes back.
  return std::shared_ptr<Image>(new Image, [bytes](Image* image) {
    delete image;
    PictureBudget::Give(bytes);
  });
}

std::unique_ptr<Sprite> Sprite::FromImage(std::string name, Image pixels, float ppu) {
  auto s = std::make_unique<Sprite>();
  s->SetName(std::move(name));
  s->pixelsPerUnit = ppu;
  s->pictureWidth_ = pixels.width;
  s->pictureHeight_ = pixels.height;
  s->pixels_ = std::make_shared<Image>(std::move(pixels));
  return s;
}

std::unique_ptr<Sprite> Sprite::FromPngFile(std::string name, const std::string& path,
                                            std::string& error) {
  auto s = std::make_unique<Sprite>();
  s->SetName(std::move(name));
  if (!s->ReadPicture(path, error)) return nullptr;
  return s;
}

std::unique_ptr<Sprite> Sprite::FromShape(std::string name, SpriteShape shape, Vec2 size,
                                          Color color) {
  auto s = std::make_unique<Sprite>();
  s->SetName(std::move(name));
  s->shape = shape;
  s->size = size;
  s->color = color;
  return s;
}

// A 200 x 100 picture at 100 pixels per unit measures 2 x 1 units. For a polygon this is the size
// field, not the extent of its points, which MeshBounds gives.
Vec2 Sprite::WorldSize() const {
  if (shape == SpriteShape::Image)
    return HasPicture() ? Vec2{pictureWidth_ / pixelsPerUnit, pictureHeight_ / pixelsPerUnit}
                        : Vec2{};
  return size;
}

void Sprite::ClearMeshes() {
  for (auto& m : mesh_) m.reset();
  coverage_.clear();
  coverageBytes_ = 0;
}

void Sprite::MeshBounds(Vec2& lo, Vec2& hi) const {
  const SpriteMesh& m = Mesh();
  lo = m.lo;
  hi = m.hi;
}

bool Sprite::HasSmoothedEdges() const {
  if (shape == SpriteShape::Image) return false;
  return !(shape == SpriteShape::Box && cornerRadius <= 0);
}

std::vector<Vec2> Sprite::CoverageTriangles(int w, int h) const {
  Vec2 lo, hi;
  MeshBounds(lo, hi);
  Vec2 sz = hi - lo;
  std::vector<Vec2> px;
  if (sz.x <= 0 || sz.y <= 0) return px;
  // Rounded ends and corners are made at the drawn size, so a stretched capsule keeps round
  // ends and a box its round corners; circles and outlines stretch with the picture.
  Vec2 size{static_cast<float>(w), static_cast<float>(h)};
  // The smaller of the two stretches makes the corners fit: a 2 x 1 box drawn at 200 x 50 is
  // stretched by 100 and 50, so a cornerRadius of 0.2 becomes 10 pixels.
  float scale = std::min(size.x / sz.x, size.y / sz.y);
  if (shape == SpriteShape::Capsule)
    AppendRoundedBox(px, {0, 0}, size, std::min(size.x, size.y) / 2, 16);
  else if (shape == SpriteShape::Box)
    AppendRoundedBox(px, {0, 0}, size, cornerRadius * scale, 16);
  else if (shape == SpriteShape::Circle)
    AppendEllipse(px, size * 0.5f, size * 0.5f, 64);
  else
    for (Vec2 p : Mesh().positions)
      px.push_back({(p.x - lo.x) / sz.x * size.x, (p.y - lo.y) / sz.y * size.y});
  return px;
}

const CoverageBands* Sprite::KeptCoverage(const CoverageKey& key) const {
  auto it = coverage_.find(key);
  if (it == coverage_.end()) return nullptr;
  it->second.lastUse = ++coverageUses_;
  return &it->second.bands;
}

// Callers ask KeptCoverage first, for storing a key already present would count its bytes twice.
// The returned pointer holds until a later call evicts the entry or ClearMeshes empties the map.
const CoverageBands* Sprite::KeepCoverage(const CoverageKey& key, const std::vector<Vec2>& unit,
                                          int w, int h) const {
  const size_t bytes = WholeBytes(w, h);
  // Evicts the least recently used pictures first. One that is larger than the whole bound empties
  // the map and is still kept.
  while (!coverage_.empty() && coverageBytes_ + bytes > kMaxCoverageBytes) {
    auto oldest = coverage_.begin();
    for (auto it = coverage_.begin(); it != coverage_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    // Takes off the same whole size that was added, not the bands' smaller Bytes(), so the total
    // stays in step with the map.
    coverageBytes_ -= WholeBytes(oldest->second.bands.width, oldest->second.bands.height);
    coverage_.erase(oldest);
  }
  CoveragePicture& made = coverage_[key];
  made.bands = RasterizeCoverageBands(unit, w, h);
  made.lastUse = ++coverageUses_;
  coverageBytes_ += bytes;
  return &made.bands;
}

const CoverageBands* Sprite::Coverage(int w, int h) const {
  if (shape == SpriteShape::Image || w < 1 || h < 1 || w > 4096 || h > 4096) return nullptr;
  // Zero steps mark an upright picture; TurnedCoverage refuses steps below 1, so the two kinds
  // never share a key.
  CoverageKey key{w, h, 0, 0, false};
  if (const CoverageBands* kept = KeptCoverage(key)) return kept;
  std::vector<Vec2> unit = CoverageTriangles(w, h);
  if (unit.empty()) return nullptr;
  for (Vec2& p : unit) p = {p.x / static_cast<float>(w), p.y / static_cast<float>(h)};
  return KeepCoverage(key, unit, w, h);
}

const CoverageBands* Sprite::TurnedCoverage(int w, int h, int step, int steps, bool mirror) const {
  if (shape == SpriteShape::Image || w < 1 || h < 1 || steps < 1) return nullptr;
  CoverageKey key{w, h, step, steps, mirror};
  if (const CoverageBands* kept = KeptCoverage(key)) return kept;
  float angle = 2 * kPi * static_cast<float>(step) / static_cast<float>(steps);
  float c = std::cos(angle), s = std::sin(angle);
  // Half the box around the turned w x h rectangle. For 100 x 20 at step 1 of 4 (90 degrees) the
  // halves are 10 and 50, so the picture is 20 x 100.
  float halfW = (std::abs(c) * w + std::abs(s) * h) / 2,
        halfH = (std::abs(s) * w + std::abs(c) * h) / 2;
  // The 1e-3 absorbs rounding: a width that comes out as 20.000004 would otherwise become 21.
  int tw = static_cast<int>(std::ceil(halfW * 2 - 1e-3f)),
      th = static_cast<int>(std::ceil(halfH * 2 - 1e-3f));
  if (tw < 1 || th < 1 || tw > 256 || th > 256) return nullptr;
  std::vector<Vec2> unit = CoverageTriangles(w, h);
  if (unit.empty()) return nullptr;
  Vec2 mid{w / 2.0f, h / 2.0f};
  for (Vec2& p : unit) {
    Vec2 q = p - mid;
    // The flip comes before the turn; done after it, the shape would end up turned the opposite
    // way.
    if (mirror) q.y = -q.y;
    q = {q.x * c - q.y * s, q.x * s + q.y * c};
    p = {q.x / static_cast<float>(tw) + 0.5f, q.y / static_cast<float>(th) + 0.5f};
  }
  return KeepCoverage(key, unit, tw, th);
}

int Sprite::DetailFor(float ppu) const {
  Vec2 sz = WorldSize();
  // The longer side in pixels decides: a 2 x 1 sprite at 20 pixels per unit gives 40, which is
  // above 16 but not above 48, so level 1.
  float pixels = std::max(sz.x, sz.y) * ppu;
  int d = 0;
  while (d < kDetailLevels - 1 && pixels > kFinePixels[d]) ++d;
  return d;
}

const SpriteMesh& Sprite::Mesh(int detail) const {
  detail = std::clamp(detail, 0, kDetailLevels - 1);
  if (mesh_[detail]) return *mesh_[detail];
  auto m = std::make_shared<SpriteMesh>();
  Vec2 sz = WorldSize();
  // Puts the pivot at the origin: a pivot of (0.5, 0.5) and a size of 2 x 1 give corners (-1,
  // -0.5) and (1, 0.5). Polygon points are used as they stand, without this shift.
  Vec2 min{-pivot.x * sz.x, -pivot.y * sz.y};
  Vec2 max = min + sz;
  switch (shape) {
    case SpriteShape::Image:
      if (HasPicture()) m->positions = {min, {max.x, min.y}, max, min, max, {min.x, max.y}};
      break;
    case SpriteShape::Circle:
      AppendEllipse(m->positions, (min + max) * 0.5f, sz * 0.5f, kCircleSegments[detail]);
      break;
    case SpriteShape::Box:
      AppendRoundedBox(m->positions, min, max, cornerRadius, kCornerSegments[detail]);
      break;
    case SpriteShape::Capsule:
      AppendRoundedBox(m->positions, min, max, std::min(sz.x, sz.y) / 2,
                       kCornerSegments[detail] * 2);
      break;
    case SpriteShape::Polygon:
      // A failed cut appends nothing, which leaves an empty mesh with zero bounds;
      // CoverageTriangles then returns no triangles.
      AppendPolygon(m->positions, points);
      break;
  }
  m->lo = m->hi = m->positions.empty() ? Vec2{} : m->positions[0];
  for (Vec2 p : m->positions) {
    m->lo = {std::min(m->lo.x, p.x), std::min(m->lo.y, p.y)};
    m->hi = {std::max(m->hi.x, p.x), std::max(m->hi.y, p.y)};
    Vec2 uv{0, 0};
    // The second coordinate is flipped because picture rows run down from the top while y runs up.
    // The test avoids dividing by a zero size.
    if (sz.x > 0 && sz.y > 0) uv = {(p.x - min.x) / sz.x, 1 - (p.y - min.y) / sz.y};
    m->uvs.push_back(uv);
  }
  mesh_[detail] = std::move(m);
  return *mesh_[detail];
}

}  // namespace ink
