/*
 * Lays out and draws multi-line text along two paths. Straight text is drawn line by line from the
 * string itself, while bent text is drawn character by character from the stored corners. The bent
 * path needs an order of calls: ForceMeshUpdate fills the characters, a component moves their
 * corners, then UpdateVertexData makes Draw use them. A changed text, a resized rect or another
 * ForceMeshUpdate drops the bend, so it must be applied again.
 */
#include "engine/canvas/canvas_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace ink {
namespace {

// Bent characters are drawn this many times the size they are shown, per axis.
constexpr int kBentSamples = 2;

// DejaVu Sans: line height and descent as fractions of the pixel size.
constexpr float kLineHeight = 1.17f;
constexpr float kDescent = 0.24f;

// Indexed by the value of TextAlign, so the order must match that enum.
const std::vector<std::string> kAlignNames = {"UpperLeft", "Upper",  "UpperRight",
                                              "Left",      "Center", "Right",
                                              "LowerLeft", "Lower",  "LowerRight"};

// Gives at least one line: empty text yields one empty line, and "a\n" yields "a" and an empty
// line, which still takes up height.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '\n')
      lines.emplace_back();
    else
      lines.back() += ch;
  }
  return lines;
}

std::vector<std::string> SplitCharacters(const std::string& line) {
  std::vector<std::string> out;
  for (size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    // The lead byte tells the length of a UTF-8 sequence: 0xC3 >> 5 is 6, so two bytes. A byte
    // that fits no pattern counts as one character, which keeps the loop moving.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    out.push_back(line.substr(i, n));
    i += n;
  }
  return out;
}

// Rasterizes at a whole pixel size and scales the width back: for size 30.4 the picture is made at
// 30 and its width multiplied by 30.4 / 30.
float MeasureWidth(const std::string& utf8, float size) {
  if (utf8.empty()) return 0;
  int px = std::max(1, static_cast<int>(std::lround(size)));
  auto img = Font::Rasterize(utf8, px);
  // Without the font, a plain estimate keeps layouts sensible in headless runs.
  float w = img ? static_cast<float>(img->width) : 0.55f * px * SplitCharacters(utf8).size();
  return w * size / px;
}

// Columns give x and rows give y, with y pointing up: Right is 5, so x = 2 * 0.5 = 1 and y = 1 - 1
// * 0.5 = 0.5.
Vec2 AlignAnchor(TextAlign a) {
  int i = static_cast<int>(a);
  float x = (i % 3) * 0.5f;
  float y = 1.0f - (i / 3) * 0.5f;
  return {x, y};
}

}  // namespace

void CanvasText::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  havePropertiesChanged = true;
  warped_ = false;
}

void CanvasText::ForceMeshUpdate() {
  // Layout replaces the characters along with any moved corners, so the bent state ends here too.
  Layout();
  havePropertiesChanged = false;
  warped_ = false;
}

void CanvasText::OnRectResized() {
  havePropertiesChanged = true;
  warped_ = false;
}

void CanvasText::Layout() {
  characters_.clear();
  Rect r;
  float scale = 1;
  LaidOut(r, scale);
  float size = fontSize * scale;
  float lineH = size * kLineHeight;
  auto lines = SplitLines(text_);
  Vec2 anchor = AlignAnchor(alignment);
  float blockH = lineH * lines.size();
  // Places the block by the same fraction as the rect: centred in a rect from 0 to 100, a block 40
  // high starts at 50 + 20 = 70 and ends at 30. Draw repeats this formula, and the two must agree
  // or text would jump when it is bent.
  float top = r.y + anchor.y * r.height + (1 - anchor.y) * blockH;
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (size_t li = 0; li < lines.size(); ++li) {
    float lineTop = top - li * lineH;
    float baseline = lineTop - lineH + size * kDescent;
    float width = MeasureWidth(lines[li], size);
    float x = r.x + anchor.x * r.width - anchor.x * width;
    std::string prefix;
    float left = x;
    for (const std::string& ch : SplitCharacters(lines[li])) {
      prefix += ch;
      // Measures the whole prefix rather than adding up single characters, so the last right edge
      // lands on the measured width of the line.
      float right = x + MeasureWidth(prefix, size);
      TextCharacter c;
      c.utf8 = ch;
      c.visible = ch != " " && ch != "\t";
      c.baseline = baseline;
      c.corners[0] = {left, lineTop - lineH};
      c.corners[1] = {left, lineTop};
      c.corners[2] = {right, lineTop};
      c.corners[3] = {right, lineTop - lineH};
      characters_.push_back(c);
      lo = {std::min(lo.x, left), std::min(lo.y, lineTop - lineH)};
      hi = {std::max(hi.x, right), std::max(hi.y, lineTop)};
      left = right;
    }
  }
  // Without characters the bounds still hold their huge start values; they collapse to the rect's
  // centre with zero extents.
  if (characters_.empty()) lo = hi = r.Center();
  boundsCenter_ = (lo + hi) * 0.5f;
  boundsExtents_ = (hi - lo) * 0.5f;
}

void CanvasText::Draw(Renderer& renderer, float canvasScale, float alpha) {
  if (text_.empty()) return;
  Rect r;
  float scale = 1;
  if (!LaidOut(r, scale)) return;
  Color c{color.r, color.g, color.b, color.a * alpha};
  float size = fontSize * scale;
  if (warped_) return DrawWarped(renderer, canvasScale, size, c);
  auto lines = SplitLines(text_);
  Vec2 anchor = AlignAnchor(alignment);
  float lineH = size * kLineHeight;
  float top = r.y + anchor.y * r.height + (1 - anchor.y) * lineH * lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // The point is the bottom of the line at the aligned fraction of the rect's width; the same
    // fraction goes to DrawText as the horizontal anchor.
    Vec2 at{r.x + anchor.x * r.width, top - (i + 1) * lineH};
    renderer.DrawText(lines[i], at * canvasScale, size * canvasScale, c, {anchor.x, 0});
  }
}

const WarpedPicture& CanvasText::BentPicture(size_t index, const TextCharacter& ch, int px,
                                             const Vec2 at[4]) {
  if (bent_.size() <= index) bent_.resize(index + 1);
  BentGlyph& g = bent_[index];
  // A new slot has px 0 while callers pass at least 1, so it cannot match by accident. The corners
  // are compared exactly, so the slightest move rebuilds the picture.
  if (g.utf8 == ch.utf8 && g.px == px && std::equal(at, at + 4, g.corners)) return g.picture;
  g.utf8 = ch.utf8;
  g.px = px;
  std::copy(at, at + 4, g.corners);
  // Drawn at twice the size and averaged back, the glyph keeps the sharp edges of straight
  // text that one smoothed sample per pixel would soften.
  auto img = Font::Rasterize(ch.utf8, px * kBentSamples);
  // A failed rasterization is kept as an empty picture, which DrawWarped skips.
  g.picture = img ? WarpedPicture::Of(*img, at, kBentSamples) : WarpedPicture{};
  return g.picture;
}

void CanvasText::DrawWarped(Renderer& renderer, float canvasScale, float size, Color c) {
  // Bent characters are drawn one picture each, resampled upright onto the corners they were
  // given so that their edges stay as soft as those of straight text.
  int px = std::max(1, static_cast<int>(std::lround(size * canvasScale)));
  for (size_t i = 0; i < characters_.size(); ++i) {
    const TextCharacter& ch = characters_[i];
    // Skipped characters still use up their index, so each picture slot stays with its place in
    // the text.
    if (!ch.visible) continue;
    Vec2 p[4];
    for (int k = 0; k < 4; ++k) p[k] = ch.corners[k] * canvasScale;
    const WarpedPicture& bent = BentPicture(i, ch, px, p);
    if (bent.image.Empty()) continue;
    Vec2 lo = bent.origin;
    Vec2 hi =
        lo + Vec2{static_cast<float>(bent.image.width), static_cast<float>(bent.image.height)};
    // Two triangles form an upright quad, as the bend is already in the picture. The texture's v
    // runs downwards, so the lower edge takes 1 and the upper edge 0.
    std::vector<Vertex> v = {{lo, c, {0, 1}}, {{lo.x, hi.y}, c, {0, 0}}, {hi, c, {1, 0}},
                             {lo, c, {0, 1}}, {hi, c, {1, 0}},           {{hi.x, lo.y}, c, {1, 1}}};
    renderer.DrawTriangles(v, &bent.image);
  }
}

void CanvasText::Serialize(Fields& f) {
  Super::Serialize(f);
  // Goes through a copy so that SetText can compare it with the current text and mark the layout
  // only on a real change.
  std::string t = text_;
  f.Field("text", t);
  SetText(t);
  f.Field("fontSize", fontSize);
  f.Field("color", color);
  int a = static_cast<int>(alignment);
  f.Enum("alignment", a, kAlignNames);
  // Keeps the cast within the nine values of TextAlign.
  alignment = static_cast<TextAlign>(std::clamp(a, 0, 8));
}

INK_TYPE(CanvasText, CanvasElement) {
  // Registered by name so that events wired in data can call it.
  b.Method("SetText", &CanvasText::SetText);
}

}  // namespace ink
