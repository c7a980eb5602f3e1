#pragma once
// Sprites: what a sprite renderer shows. Either a PNG picture under data/sprites or a simple
// vector shape described in data, each with a colour. In an asset file:
//   {"name": "BeeBody", "type": "Sprite", "fields": {"image": "bee.png", "pixelsPerUnit": 100}}
//   {"name": "Ball", "type": "Sprite", "fields": {"shape": "circle", "size": [1, 1],
//                                                 "color": "#F2C230"}}
// Shapes: "circle" (an ellipse filling `size`), "box" (with `cornerRadius`), "capsule" (ends
// rounded by half the shorter side), "polygon" (`points`, in sprite units, any simple outline).
// The sprite's own origin is its `pivot` (0..1 across its size; the centre by default).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/asset.h"
#include "engine/render/image.h"
#include "engine/render/shape_coverage.h"

namespace ink {

enum class SpriteShape { Image = 0, Circle = 1, Box = 2, Capsule = 3, Polygon = 4 };

/// Nine-slice borders in sprite pixels, measured inward from each edge.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

/// A triangle list in sprite units; uv only matters for pictures.
struct SpriteMesh {
  std::vector<Vec2> positions;
  std::vector<Vec2> uvs;  // one per position, (0,0) top-left of the picture
  Vec2 lo, hi;            // the box around the positions
};

class Sprite : public Asset {
  INK_OBJECT(Sprite, Asset)
 public:
  std::string image;  // file name under the sprite folder; set for pictures
  SpriteShape shape = SpriteShape::Image;
  Vec2 size{1, 1};  // shapes: in world units; pictures: taken from pixels / pixelsPerUnit
  float cornerRadius = 0;
  std::vector<Vec2> points;
  Color color{1, 1, 1, 1};
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  /// For sliced UI images; in data "border": [left, bottom, right, top] in pixels.
  SpriteBorder border;

  /// Where pictures are read from (the app sets <data>/sprites before loading).
  static inline std::string folder = "data/sprites";

  void Serialize(Fields& f) override;
  /// Reads the picture's file and checks its header; a missing file, or one that is not a PNG
  /// it reads, is a DataError naming the sprite, the picture, and the data file and JSON path
  /// that name the picture. The pixels are decoded on first use.
  void OnLoaded() override;
  /// A picture sprite of the PNG file at `path`, checked as OnLoaded checks it and decoded on
  /// first use; false with `error` naming the file when it is missing or not a PNG it reads.
  static std::unique_ptr<Sprite> FromPngFile(std::string name, const std::string& path,
                                             std::string& error);

  /// A picture sprite from pixels already in memory (tests, captures).
  static std::unique_ptr<Sprite> FromImage(std::string name, Image pixels,
                                           float pixelsPerUnit = 100);
  /// A shape sprite built in code.
  static std::unique_ptr<Sprite> FromShape(std::string name, SpriteShape shape, Vec2 size,
                                           Color color);

  /// The picture's pixels (null for shapes or a picture not read), decoded from the file on the
  /// first call (main thread); pixel data found damaged then, or a picture whose pixels would pass
  /// the budget of decoded pictures (picture_budget.h, checked before decoding), is logged as an
  /// error, naming the sprite and file, and the picture stays empty.
  const Image* Pixels() const;
  /// Levels of detail of curved outlines: coarse, medium, fine.
  static constexpr int kDetailLevels = 3;
  /// The triangles to draw at a level of detail (0 coarse .. 2 fine), built on first use and
  /// kept. Pictures and polygons are the same at every level.
  const SpriteMesh& Mesh(int detail = kDetailLevels - 1) const;
  /// The detail that keeps curves smooth when one sprite unit spans `pixelsPerUnit` pixels.
  int DetailFor(float pixelsPerUnit) const;
  /// Whether the shape has curves or slants worth smoothing (every shape but a square box).
  bool HasSmoothedEdges() const;
  /// The box around the finest mesh, in sprite units (empty: lo == hi).
  void MeshBounds(Vec2& lo, Vec2& hi) const;
  /// The shape (its MeshBounds) as a picture of w x h pixels (white, alpha = coverage, see
  /// shape_coverage.h) kept as the bands around its core, made on first use per size and kept
  /// while the shape does not change (see kMaxCoverageBytes); null for pictures and for sizes
  /// outside 1..4096.
  const CoverageBands* Coverage(int w, int h) const;
  /// The shape drawn at w x h pixels as Coverage draws it, mirrored top to bottom when `mirror`,
  /// then turned counter-clockwise by `step` of `steps` equal parts of a full turn, in a
  /// picture of the turned box (its centre is the box's centre). Kept per size and turn as
  /// Coverage keeps its pictures; null for pictures and for turned boxes above 256 x 256 pixels.
  const CoverageBands* TurnedCoverage(int w, int h, int step, int steps, bool mirror) const;
  /// The bytes of coverage pictures a sprite keeps, each counted at its whole size (w x h x 4)
  /// however little of it its bands hold. Past it the pictures used least recently go first: a
  /// bar whose width shrinks every frame makes a picture a frame, and must not take the
  /// buttons' pictures with it.
  static constexpr size_t kMaxCoverageBytes = size_t{16} << 20;
  /// Size in world units.
  Vec2 WorldSize() const;
  /// Size in sprite pixels (world size times pixelsPerUnit).
  Vec2 PixelSize() const { return WorldSize() * pixelsPerUnit; }

 private:
  /// A picture whose file was read and checked but whose pixels are not decoded yet.
  struct Encoded {
    std::string path;
    std::vector<std::uint8_t> bytes;
  };
  bool ReadPicture(const std::string& path, std::string& error);
  /// Empty pixels holding the picture's share of the budget until they go; null with `error`
  /// set when the budget has no room.
  std::shared_ptr<Image> TakeBudget(std::string& error) const;
  std::string imageWhere_;  // "file: path" of the "image" field it was loaded from
  bool HasPicture() const { return pictureWidth_ > 0 && pictureHeight_ > 0; }
  mutable std::shared_ptr<Image> pixels_;
  mutable std::shared_ptr<const Encoded> encoded_;
  int pictureWidth_ = 0, pictureHeight_ = 0;  // from the header, before the pixels exist
  mutable std::shared_ptr<SpriteMesh> mesh_[kDetailLevels];
  struct CoveragePicture {
    CoverageBands bands;
    std::uint64_t lastUse = 0;
  };
  /// A picture's size and turn (steps 0: upright, as Coverage makes it).
  struct CoverageKey {
    int w, h, step, steps;
    bool mirror;
    auto operator<=>(const CoverageKey&) const = default;
  };
  mutable std::map<CoverageKey, CoveragePicture> coverage_;
  mutable size_t coverageBytes_ = 0;
  mutable std::uint64_t coverageUses_ = 0;
  /// The kept picture for `key`, or null.
  const CoverageBands* KeptCoverage(const CoverageKey& key) const;
  /// Rasterizes `unit` (triangles across the picture, 0..1) into a w x h picture kept for `key`,
  /// making room for it first.
  const CoverageBands* KeepCoverage(const CoverageKey& key, const std::vector<Vec2>& unit, int w,
                                    int h) const;
  /// The shape's triangles across a w x h box of pixels (y up), as Coverage draws them.
  std::vector<Vec2> CoverageTriangles(int w, int h) const;
  void ClearMeshes();
};

}  // namespace ink
