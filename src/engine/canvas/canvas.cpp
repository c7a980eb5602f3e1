/*
 * Lays out, draws and hit-tests the scene objects under a canvas. Layout walks the tree from the
 * top and stores rects in placements_, which the pointer tests and ScreenCenter read, so it has to
 * run before them. Every walk stops at a child with a Canvas of its own, which looks after its own
 * subtree. The pressed button and the markers for the last handled pointer frame and last drawn
 * frame are shared by all canvases, so one canvas does that work for the rest.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_element.h"
#include "engine/canvas/canvas_grid_layout.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"

namespace ink {
namespace {

long long g_nextOrder = 1;
unsigned long long g_pointerWorld = 0;  // the serial of the world last handled
long long g_pointerFrame = -1;
// The button under the last press, kept across frames until the release decides whether it was a
// click.
Ref<CanvasButton> g_pressed;

// True where another canvas takes over; the walking canvas itself is exempt, since its own object
// carries a Canvas too.
bool IsOwnCanvas(const SceneObject& o, const Canvas* self) {
  Canvas* c = o.GetComponent<Canvas>();
  return c && c != self;
}

/// A 64-bit FNV-1a hash of everything a layout reads.
struct LayoutHash {
  uint64_t value = 14695981039346656037ull;
  template <class T>
  void Add(const T& v) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
  }
};

// Addresses are hashed along with values, so reordering siblings or replacing a component also
// forces a layout. An inactive object adds only its address and flag, because LayoutTree skips its
// subtree. A new input to LayoutTree must be added here too, or Layout will miss its changes.
void HashTree(const SceneObject& o, const Canvas* self, LayoutHash& h) {
  h.Add(&o);
  h.Add(o.ActiveInHierarchy());
  if (!o.ActiveInHierarchy()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    h.Add(rt);
    for (Vec2 v : {rt->anchorMin, rt->anchorMax, rt->anchoredPosition, rt->sizeDelta, rt->pivot})
      h.Add(v);
    h.Add(o.LocalScale());
  }
  if (auto* grid = o.GetComponent<CanvasGridLayout>()) {
    h.Add(grid);
    h.Add(grid->cellSize);
    h.Add(grid->spacing);
    h.Add(grid->columns);
    h.Add(grid->paddingTop);
  }
  for (auto& child : o.Children())
    if (!IsOwnCanvas(*child, self)) HashTree(*child, self, h);
  // Marks where a subtree ends: without the count, B as a child of A and B as the sibling after A
  // would hash alike.
  h.Add(o.Children().size());
}

float GroupAlpha(const SceneObject& o) {
  float a = 1;
  for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
    if (g->Enabled()) a *= g->alpha;
  return a;
}

// Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 draws at 0.25, and at zero
// the whole subtree is skipped. An object's own elements come before its children, so children
// appear on top.
void DrawTree(SceneObject& o, Renderer& r, float canvasScale, float alpha, const Canvas* canvas) {
  if (!o.ActiveInHierarchy()) return;
  alpha *= GroupAlpha(o);
  if (alpha <= 0) return;
  for (CanvasElement* e : o.GetComponents<CanvasElement>())
    if (e->Enabled()) e->Draw(r, canvasScale, alpha);
  for (auto& child : o.Children())
    if (!IsOwnCanvas(*child, canvas)) DrawTree(*child, r, canvasScale, alpha, canvas);
}

// A false here takes the object and its whole subtree out of HitTree, so the pointer reaches
// whatever lies behind.
bool BlocksRaycasts(const SceneObject& o) {
  for (CanvasGroup* g : o.GetComponents<CanvasGroup>())
    if (g->Enabled() && !g->blocksRaycasts) return false;
  return true;
}

// An object without a placement cannot be hit. A CanvasButton stops the pointer by itself, without
// needing an element that is a raycast target.
bool Hits(const Canvas& canvas, const SceneObject& o, Vec2 p) {
  Canvas::Placement at;
  if (!canvas.PlacementOf(o, at) || !at.rect.Contains(p)) return false;
  if (o.GetComponent<CanvasButton>()) return true;
  for (CanvasElement* e : o.GetComponents<CanvasElement>())
    if (e->Enabled() && e->raycastTarget) return true;
  return false;
}

// The last hit in drawing order is the topmost.
void HitTree(SceneObject& o, Vec2 p, const Canvas* canvas, SceneObject*& top) {
  if (!o.ActiveInHierarchy() || !BlocksRaycasts(o)) return;
  if (Hits(*canvas, o, p)) top = &o;
  // Children are tested even when the parent was missed, since they may lie outside its rect.
  for (auto& child : o.Children())
    if (!IsOwnCanvas(*child, canvas)) HitTree(*child, p, canvas, top);
}

// Climbs from the hit object to its canvas, so a hit on a label inside a button finds that button.
// The nearest enabled button is kept, but the climb goes on because a non-interactable group
// further up still switches it off.
CanvasButton* ButtonOf(SceneObject* o) {
  CanvasButton* button = nullptr;
  for (SceneObject* at = o; at; at = at->Parent()) {
    for (CanvasGroup* g : at->GetComponents<CanvasGroup>())
      if (g->Enabled() && !g->interactable) return nullptr;
    if (!button)
      if (auto* b = at->GetComponent<CanvasButton>(); b && b->Enabled()) button = b;
    if (at->GetComponent<Canvas>()) break;
  }
  return button && button->interactable ? button : nullptr;
}

}  // namespace

float Canvas::ScaleFactor() const {
  auto* scaler = Object().GetComponent<CanvasScaler>();
  if (!scaler || !scaler->Enabled()) return 1;
  return scaler->ScaleFor(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
}

// A larger scale means fewer canvas units: a 1920x1080 screen at scale 2 gives a rect of 960x540.
Rect Canvas::CanvasRect() const {
  float s = ScaleFactor();
  return {0, 0, Screen::width / s, Screen::height / s};
}

void Canvas::Layout() {
  // Laid out again only when something it reads changed (the hook calls it twice a frame).
  LayoutHash hash;
  hash.Add(CanvasRect());
  HashTree(Object(), this, hash);
  if (laidOut_ && hash.value == layoutHash_) return;
  laidOut_ = true;
  layoutHash_ = hash.value;
  // The old placements are set aside to compare sizes against, and objects no longer laid out drop
  // out of placements_.
  previous_ = std::move(placements_);
  placements_.clear();
  resized_.clear();
  Rect r = CanvasRect();
  placements_[&Object()] = {r, 1};
  // The canvas's own rect follows the screen; components on it (match fixers) hear of a resize.
  auto was = previous_.find(&Object());
  if (was == previous_.end() || was->second.rect.width != r.width ||
      was->second.rect.height != r.height)
    resized_.push_back(&Object());
  for (auto& child : Object().Children())
    if (!IsOwnCanvas(*child, this)) LayoutTree(*child, r, 1, nullptr);
  // Told after the whole layout, so a component that reacts sees every rect in place.
  std::vector<Ref<SceneObject>> resized(resized_.begin(), resized_.end());
  // Walks a copy made of Refs, because a component's reaction may destroy a listed object or call
  // Layout again, which clears resized_.
  for (auto& o : resized)
    if (o)
      for (auto& c : o->Components())
        if (!c->DestroyPending()) c->OnRectResized();
}

// Parents are placed before children, whose rects derive from the finished parent rect. An object
// without a RectTransform hands its parent's rect on and gets no placement.
void Canvas::LayoutTree(SceneObject& o, const Rect& parent, float scale, const Rect* cell) {
  if (!o.ActiveInHierarchy()) return;
  Rect rect = parent;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    rect = cell ? *cell : rt->GetRect(parent);
    // The local scale grows or shrinks the rect about its pivot (tweens pop buttons this way).
    Vec3 s = o.LocalScale();
    Vec2 p{rect.x + rect.width * rt->pivot.x, rect.y + rect.height * rt->pivot.y};
    // The pivot point p stays put while the edges move: x 100, width 200 and pivot 0.5 put p.x at
    // 200, so a scale of 0.5 gives x 150 and width 100.
    rect = {p.x - (p.x - rect.x) * s.x, p.y - (p.y - rect.y) * s.y, rect.width * s.x,
            rect.height * s.y};
    scale *= s.x;
    placements_[&o] = {rect, scale};
    auto was = previous_.find(&o);
    // A first placement counts as a resize; a move alone does not.
    if (was == previous_.end() || was->second.rect.width != rect.width ||
        was->second.rect.height != rect.height)
      resized_.push_back(&o);
  }
  auto* grid = o.GetComponent<CanvasGridLayout>();
  int index = 0;
  for (auto& child : o.Children()) {
    if (IsOwnCanvas(*child, this)) continue;
    // Inactive children use up no cell, so later ones close the gap: with the second of three
    // switched off, the third gets index 1.
    if (grid && child->ActiveInHierarchy()) {
      Rect c = grid->CellRect(rect, index++);
      LayoutTree(*child, rect, scale, &c);
    } else {
      LayoutTree(*child, rect, scale, nullptr);
    }
  }
}

// `out` is left untouched when this returns false.
bool Canvas::PlacementOf(const SceneObject& object, Placement& out) const {
  auto it = placements_.find(&object);
  if (it == placements_.end()) return false;
  out = it->second;
  return true;
}

Canvas* Canvas::Of(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

void Canvas::Draw(Renderer& renderer) {
  DrawTree(Object(), renderer, ScaleFactor(), 1, this);
}

std::vector<Canvas*> Canvas::Active(World& world) {
  std::vector<Canvas*> out;
  for (Canvas* c : world.FindAll<Canvas>())
    if (c->Enabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->order_ < b->order_;
  });
  return out;
}

// `top` carries over between canvases in drawing order, so a hit on a later canvas replaces an
// earlier one. Placements are in each canvas's own units, hence the division: pixel 300 at scale 2
// is tested as 150. Only the topmost hit counts, so a plain raycast target covering a button gives
// null.
CanvasButton* Canvas::ButtonAt(World& world, Vec2 screen) {
  SceneObject* top = nullptr;
  for (Canvas* c : Active(world)) {
    float s = c->ScaleFactor();
    HitTree(c->Object(), screen / s, c, top);
  }
  return top ? ButtonOf(top) : nullptr;
}

Vec2 Canvas::ScreenCenter(const SceneObject& object) {
  Canvas* c = Of(object);
  Placement at;
  if (!c || !c->PlacementOf(object, at)) return {};
  return at.rect.Center() * c->ScaleFactor();
}

void Canvas::OnActivated() {
  // Renewed on each activation, so a canvas switched off and on again draws above others with the
  // same sortingOrder.
  order_ = g_nextOrder++;
  World& world = Object().GetWorld();
  auto* rs = world.GetSystem<RenderSystem>();
  if (!rs || overlay_) return;
  // Every canvas registers, but the first overlay to run in a frame draws them all, in drawing
  // order, so that sortingOrder holds across canvases (and the canvases are looked up once a
  // frame, not once per canvas).
  overlay_ = rs->AddOverlay([rs, &world](Renderer& r) {
    // Shared by the overlays of all canvases. The world's serial is part of the key, so another
    // world at the same frame number is still drawn.
    static std::pair<unsigned long long, long long> drawn{0, -1};
    std::pair<unsigned long long, long long> now{world.Serial(), rs->FramesDrawn()};
    if (drawn == now) return;
    drawn = now;
    for (Canvas* c : Active(world)) c->Draw(r);
  });
}

// Also runs on destruction. Zeroing overlay_ makes a repeated call do nothing and lets the next
// activation register again.
void Canvas::OnDeactivated() {
  if (!overlay_) return;
  if (auto* rs = Object().GetWorld().GetSystem<RenderSystem>()) rs->RemoveOverlay(overlay_);
  overlay_ = 0;
}

void Canvas::OnFrame() {
  Layout();
  HandlePointer();
}

// Picks up what changed since OnFrame; if nothing did, the hash check returns early.
void Canvas::OnLateFrame() {
  Layout();
}

// The first canvas to see a press or release handles it for the whole world; the stored serial and
// frame make the others return, so one release cannot click twice.
void Canvas::HandlePointer() {
  World& world = Object().GetWorld();
  long long frame = world.GetTime().frameCount;
  if (g_pointerWorld == world.Serial() && g_pointerFrame == frame) return;
  if (!Input::PointerPressed() && !Input::PointerReleased()) return;
  // Every canvas must be laid out before the pointer is tested against them.
  for (Canvas* c : Active(world)) c->Layout();
  g_pointerWorld = world.Serial();
  g_pointerFrame = frame;
  Vec2 p = Input::PointerPosition().xy();
  // The press is handled before the release, so a tap that starts and ends within one frame still
  // clicks.
  if (Input::PointerPressed()) g_pressed = ButtonAt(world, p);
  if (Input::PointerReleased()) {
    CanvasButton* pressed = g_pressed.Get();
    // Cleared before Click runs, so code called by the click finds no press pending.
    g_pressed = nullptr;
    // Releasing anywhere but over the pressed button cancels the click.
    if (pressed && ButtonAt(world, p) == pressed) pressed->Click();
  }
}

void Canvas::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("sortingOrder", sortingOrder);
}

INK_TYPE(Canvas, Component) {}

}  // namespace ink
