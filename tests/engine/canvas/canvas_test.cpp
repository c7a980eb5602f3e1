// The UI canvas: scaling, layout, buttons worked by the pointer, drawing order and alpha,
// images' aspect and the texts' per-character geometry.

#include "engine/canvas/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_grid_layout.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_text.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/ui_signal.h"
#include "engine/ui/ui_signal_sender.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

/// Remembers what was drawn: one entry per call, "text:<s>" or "tri:<alpha>".
class RecordingRenderer : public Renderer {
 public:
  // The size follows the Screen statics, so a test that changes Screen::width also resizes this
  // target.
  int Width() const override { return Screen::width; }
  int Height() const override { return Screen::height; }
  void Clear(Color) override {}
  // Each call adds a plain "tri", even for an empty list, but an alpha is kept only when there are
  // vertices, and it is the first vertex's alpha that stands for the whole call.
  void DrawTriangles(const std::vector<Vertex>& v, const Image*) override {
    for (const Vertex& x : v) allVertices.push_back(x.position);
    if (!v.empty()) {
      alphas.push_back(v.front().color.a);
      firstVertex.push_back(v.front().position);
    }
    calls.push_back("tri");
  }
  void DrawText(std::string_view s, Vec2, float size, Color, Vec2) override {
    // Copied into a string, because the view need not outlive the call.
    calls.push_back("text:" + std::string(s));
    sizes.push_back(size);
  }
  bool ReadPixels(Image&) override { return false; }
  std::vector<std::string> calls;
  // Indexed by non-empty triangle calls, not by `calls`: with tri, text, tri the second alpha
  // belongs to the third call.
  std::vector<float> alphas;
  std::vector<Vec2> firstVertex;
  std::vector<Vec2> allVertices;
  std::vector<float> sizes;
};

// Fixture with a 360x640 screen against a 720x1280 reference, so one canvas unit is half a pixel.
// Layout rects in the tests are in canvas units, while pointer positions and drawn vertices are in
// screen pixels, both with y upwards.
class CanvasTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::width = 360;
    Screen::height = 640;
    Input::Reset();
    render = std::make_unique<RenderSystem>(renderer);
    world->AddSystem(render.get());
  }
  // The world holds only a plain pointer to the render system, so the system is taken out while
  // both still exist. Screen and Input are static and would otherwise carry this test's values
  // into the next one.
  void TearDown() override {
    world->RemoveSystem(render.get());
    WorldTest::TearDown();
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    Input::Reset();
  }
  // The scaler's width or height match is left at its default. On the 360x640 screen it makes no
  // difference, as both ratios are 0.5.
  Canvas* MakeCanvas(const std::string& name, int order = 0) {
    SceneObject* o = world->CreateObject(name);
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  // With equal anchors `size` is the element's own size; with spread anchors it is added to the
  // span between them. So anchors {0, 0} and {1, 1} with the defaults fill the parent.
  SceneObject* Panel(SceneObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 pos = {}, Vec2 size = {}) {
    SceneObject* o = world->CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
  }
  void Pointer(Vec2 at, bool pressed, bool held, bool released) {
    InputState s;
    s.pointerPosition = at;
    s.pointerPressed = pressed;
    s.pointerHeld = held;
    s.pointerReleased = released;
    Input::SetState(s);
  }
  /// A press in one frame and a release in the next, at `at` then `releaseAt`.
  void Tap(Vec2 at, Vec2 releaseAt) {
    Pointer(at, true, true, false);
    Frames(1);
    Pointer(releaseAt, false, false, true);
    Frames(1);
    // Drops the release, so that frames run later do not see it again.
    Input::Reset();
  }
  // In canvas units, and only meaningful after a frame has laid the canvas out. The object must
  // sit under a canvas, since the result of Of is used unchecked.
  Rect RectOf(SceneObject* o) {
    Canvas::Placement p;
    EXPECT_TRUE(Canvas::Of(*o)->PlacementOf(*o, p));
    return p.rect;
  }

  // Declared before the system that draws into it, so it is destroyed after it.
  RecordingRenderer renderer;
  std::unique_ptr<RenderSystem> render;
};

// `match` 0 takes the width's ratio alone and 1 the height's; values between blend the two.
struct ScaleCase {
  const char* name;
  float width, height, match, expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.name << " " << c.width << "x" << c.height << " match " << c.match;
}

// Needs no world: the scale is computed from the scaler's fields and the size passed in.
class ScalerRules : public ::testing::TestWithParam<ScaleCase> {};

// The blend is of logarithms: 1440x1280 has ratios 2 and 1, and halfway between gives 2^0.5 *
// 1^0.5 = 1.414, where a plain average would give 1.5.
TEST_P(ScalerRules, BlendsWidthAndHeightFitsLogarithmically) {
  CanvasScaler s;
  s.referenceResolution = {720, 1280};
  s.matchWidthOrHeight = GetParam().match;
  EXPECT_NEAR(s.ScaleFor(GetParam().width, GetParam().height), GetParam().expected, 1e-4);
}

// The zero width has no logarithm to blend, so the expected scale there is a neutral 1.
INSTANTIATE_TEST_SUITE_P(Cases, ScalerRules,
                         ::testing::Values(ScaleCase{"ReferenceSize", 720, 1280, 0.5f, 1},
                                           ScaleCase{"HalfWidth", 360, 640, 0, 0.5f},
                                           ScaleCase{"WidthFit", 1440, 1280, 0, 2},
                                           ScaleCase{"HeightFit", 1440, 1280, 1, 1},
                                           ScaleCase{"HalfwayBlend", 1440, 1280, 0.5f,
                                                     std::sqrt(2.0f)},
                                           ScaleCase{"TallHeightFit", 720, 2560, 1, 2},
                                           ScaleCase{"ZeroWidth", 0, 1280, 0.5f, 1}),
                         ::test::ByName());

TEST_F(CanvasTest, LaysOutAnchorsAndOffsetsInCanvasUnits) {
  Canvas* c = MakeCanvas("UI");
  // Top bar: full width, 120 high, at the top.
  SceneObject* bar = Panel(&c->Object(), "Bar", {0, 1}, {1, 1}, {0, -60}, {0, 120});
  // Anchored to the middle of the bar's right edge, (720, 1220); 70 to the left puts the centre at
  // (650, 1220), and half of 100x80 off that gives the corner (600, 1180).
  SceneObject* button = Panel(bar, "Button", {1, 0.5f}, {1, 0.5f}, {-70, 0}, {100, 80});
  Frames(1);
  EXPECT_EQ(c->CanvasRect(), (Rect{0, 0, 720, 1280})) << "the 360x640 screen at half scale";
  EXPECT_EQ(RectOf(bar), (Rect{0, 1160, 720, 120}));
  EXPECT_EQ(RectOf(button), (Rect{600, 1180, 100, 80}));
  // The centre stays at (650, 1220) while the size halves to 50x40, so the corner moves to (625,
  // 1200). On screen that centre is halved to (325, 610).
  button->SetLocalScale({0.5f, 0.5f, 1});
  Frames(1);
  EXPECT_EQ(RectOf(button), (Rect{625, 1200, 50, 40})) << "scaled about its pivot";
  EXPECT_EQ(Canvas::ScreenCenter(*button), (Vec2{325, 610}));
}

/// Counts the resize hook of its object.
class ResizeCounter : public Component {
 public:
  int resized = 0;
  void OnRectResized() override { ++resized; }
};

TEST_F(CanvasTest, ResizesAreToldToTheCanvasAndToElementsWhoseSizeChanged) {
  Canvas* c = MakeCanvas("UI");
  auto* onCanvas = c->Object().AddComponent<ResizeCounter>();
  SceneObject* fixed = Panel(&c->Object(), "Fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
  SceneObject* stretched = Panel(&c->Object(), "Stretched", {0, 0}, {1, 1});
  auto* onFixed = fixed->AddComponent<ResizeCounter>();
  auto* onStretched = stretched->AddComponent<ResizeCounter>();
  // Two frames but one call expected: the first layout counts as a resize, and a second one with
  // the same sizes must not.
  Frames(2);
  EXPECT_EQ(onCanvas->resized, 1);
  EXPECT_EQ(onFixed->resized, 1);
  EXPECT_EQ(onStretched->resized, 1);
  // The width's ratio becomes 1 while the height's stays 0.5, so the canvas changes size whichever
  // of the two the scaler follows.
  Screen::width = 720;  // a wider screen at the same height
  Frames(1);
  EXPECT_EQ(onCanvas->resized, 2);
  EXPECT_EQ(onFixed->resized, 1) << "its size does not depend on the screen";
  EXPECT_EQ(onStretched->resized, 2);
}

TEST_F(CanvasTest, APressAndReleaseOverAButtonClicksItWithoutConsumingThePointer) {
  Canvas* c = MakeCanvas("UI");
  SceneObject* b = Panel(&c->Object(), "Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100});
  b->AddComponent<CanvasImage>();
  auto* button = b->AddComponent<CanvasButton>();
  int heard = 0;
  button->onClick.AddListener([&](const Value&) { ++heard; });
  // The button's centre can be asked for only once a frame has placed it.
  Frames(1);
  Vec2 center = Canvas::ScreenCenter(*b);
  Pointer(center, true, true, false);
  Frames(1);
  EXPECT_TRUE(Input::PointerPressed()) << "the line drawer still sees the press";
  Pointer(center, false, false, true);
  Frames(1);
  EXPECT_EQ(heard, 1);
  // A click needs both ends on the button. It covers x 130 to 230 and y 295 to 345 on screen, so
  // (5, 5) is well outside.
  Tap(center, {5, 5});  // released away from it
  EXPECT_EQ(heard, 1);
  Tap({5, 5}, center);  // pressed elsewhere
  EXPECT_EQ(heard, 1);
}

// Both panels fill the screen, so only the canvases' sorting order decides which one gets the
// pointer. An element in front stops it even when it is no button itself.
TEST_F(CanvasTest, TheTopmostElementTakesThePointerUnlessItsGroupLetsItThrough) {
  Canvas* low = MakeCanvas("Screens", 0);
  Canvas* high = MakeCanvas("Popups", 10);
  SceneObject* back = Panel(&low->Object(), "Back", {0, 0}, {1, 1});
  auto* backButton = back->AddComponent<CanvasButton>();
  SceneObject* cover = Panel(&high->Object(), "Cover", {0, 0}, {1, 1});
  cover->AddComponent<CanvasImage>();
  auto* group = cover->AddComponent<CanvasGroup>();
  Frames(1);
  Vec2 mid{180, 320};
  EXPECT_EQ(Canvas::ButtonAt(*world, mid), nullptr) << "the popup's cover stops the pointer";
  // Takes effect on the very next query, with no frame in between.
  group->blocksRaycasts = false;
  EXPECT_EQ(Canvas::ButtonAt(*world, mid), backButton);
  Tap(mid, mid);
  EXPECT_EQ(backButton->ClickCount(), 1);
  // A disabled button ignores the tap, so the count stays at the one click from before.
  backButton->interactable = false;
  Tap(mid, mid);
  EXPECT_EQ(backButton->ClickCount(), 1);
}

TEST_F(CanvasTest, DrawsByCanvasOrderThenHierarchyWithGroupAlpha) {
  // Created first but with the higher order, so drawing in order of creation would fail the test.
  Canvas* high = MakeCanvas("Popups", 5);
  Canvas* low = MakeCanvas("Screens", 0);
  SceneObject* card = Panel(&low->Object(), "Card", {0, 0}, {1, 1});
  card->AddComponent<CanvasImage>();
  // Multiplies the alpha of what the group holds: the card's opaque image is drawn at 0.5, while
  // the popup, outside the group, keeps its own 0.8.
  card->AddComponent<CanvasGroup>()->alpha = 0.5f;
  SceneObject* label = Panel(card, "Label", {0, 0}, {1, 1});
  label->AddComponent<CanvasText>()->SetText("LV1");
  SceneObject* hidden = Panel(card, "Hidden", {0, 0}, {1, 1});
  hidden->AddComponent<CanvasText>()->SetText("never");
  hidden->SetActive(false);
  SceneObject* popup = Panel(&high->Object(), "Popup", {0, 0}, {1, 1});
  popup->AddComponent<CanvasImage>()->color = {1, 1, 1, 0.8f};
  Frames(1);
  // The card, then its child over it, then the popup's canvas; the inactive text leaves no entry.
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"tri", "text:LV1", "tri"}));
  ASSERT_EQ(renderer.alphas.size(), 2u);
  EXPECT_FLOAT_EQ(renderer.alphas[0], 0.5f);
  EXPECT_FLOAT_EQ(renderer.alphas[1], 0.8f);
  // No size was set on the label, so 36 is the text's default, drawn as 18 pixels at half scale.
  EXPECT_FLOAT_EQ(renderer.sizes[0], 36 * 0.5f) << "font size in screen pixels";
}

// The sprite is twice as wide as high. In a square of 100 the width limits it to 100x50, leaving
// 25 below and above; in 400x100 the height limits it to 200x100, leaving 100 on each side.
TEST_F(CanvasTest, PreserveAspectCentresTheSpriteInItsRect) {
  auto sprite = Sprite::FromShape("Wide", SpriteShape::Box, {2, 1}, {1, 1, 1, 1});
  CanvasImage image;
  image.sprite = sprite.get();
  EXPECT_EQ(image.DrawRect({0, 0, 100, 100}), (Rect{0, 0, 100, 100}));
  image.preserveAspect = true;
  EXPECT_EQ(image.DrawRect({0, 0, 100, 100}), (Rect{0, 25, 100, 50}));
  EXPECT_EQ(image.DrawRect({0, 0, 400, 100}), (Rect{100, 0, 200, 100}));
}

TEST_F(CanvasTest, AnImageInSpriteUnitsKeepsTheSpritesSizeAboutTheRectCentre) {
  auto sprite = Sprite::FromShape("Dot", SpriteShape::Box, {0.5f, 0.25f}, {1, 1, 1, 1});
  Canvas* c = MakeCanvas("UI");
  // The rect has no size of its own, so whatever is drawn takes its size from the sprite and
  // `unitSize`.
  SceneObject* o = Panel(&c->Object(), "Part", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {0, 0});
  auto* image = o->AddComponent<CanvasImage>();
  image->sprite = sprite.get();
  image->unitSize = 200;
  Frames(1);
  // Centre (460, 640) in canvas units; 0.5 x 0.25 units -> 100 x 50; half scale on screen.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  // The renderer keeps vertices from every frame; only one has run, so these bounds are those of a
  // single drawing.
  for (Vec2 p : renderer.allVertices) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // The centre lands on (230, 320) in pixels and the size on 50x25, so x runs 25 and y 12.5 to
  // either side.
  EXPECT_NEAR(minX, 205, 0.01f);
  EXPECT_NEAR(maxX, 255, 0.01f);
  EXPECT_NEAR(minY, 307.5f, 0.01f);
  EXPECT_NEAR(maxY, 332.5f, 0.01f);
}

TEST_F(CanvasTest, TextOffersPerCharacterGeometryInReadingOrder) {
  Canvas* c = MakeCanvas("UI");
  // Anchored to the canvas corner and centred on (200, 100), so the rect starts at 0 and its
  // middle height is 100, the values checked below.
  SceneObject* o = Panel(&c->Object(), "Title", {0, 0}, {0, 0}, {200, 100}, {400, 200});
  auto* text = o->AddComponent<CanvasText>();
  text->SetText("Ab c");
  text->alignment = TextAlign::Left;
  Frames(1);
  // Drawing a frame leaves the flag raised; it is ForceMeshUpdate that clears it and makes the
  // characters current.
  EXPECT_TRUE(text->havePropertiesChanged);
  text->ForceMeshUpdate();
  EXPECT_FALSE(text->havePropertiesChanged);
  auto& chars = text->Characters();
  ASSERT_EQ(chars.size(), 4u);
  // The space has an entry too, so indices match the string. It is not visible, yet it has a
  // width, as the loop below checks.
  EXPECT_FALSE(chars[2].visible);
  EXPECT_FLOAT_EQ(chars[0].corners[0].x, 0) << "left aligned in its rect";
  for (size_t i = 1; i < chars.size(); ++i) {
    // Corner 0 is at the lower left, 1 at the upper left and 2 on the right, so each character has
    // to begin exactly where the one before it ends.
    EXPECT_FLOAT_EQ(chars[i].corners[0].x, chars[i - 1].corners[2].x) << i;
    EXPECT_GT(chars[i].corners[2].x, chars[i].corners[0].x) << i;
    EXPECT_FLOAT_EQ(chars[i].baseline, chars[0].baseline);
  }
  EXPECT_GT(chars[0].baseline, chars[0].corners[0].y);
  EXPECT_LT(chars[0].baseline, chars[0].corners[1].y);
  EXPECT_NEAR(text->BoundsCenter().y, 100, 0.5f) << "vertically centred";
}

// The cards are made without a size: the grid gives them its cell size and overrides their
// placement. Rows count down from the top, the first at 1280 - 50 - 100 = 1130.
TEST_F(CanvasTest, AGridPlacesActiveChildrenRowByRowFromTheTopLeft) {
  Canvas* c = MakeCanvas("UI");
  SceneObject* grid = Panel(&c->Object(), "Grid", {0, 0}, {1, 1});
  auto* layout = grid->AddComponent<CanvasGridLayout>();
  layout->cellSize = {200, 100};
  layout->spacing = {20, 10};
  layout->columns = 3;
  layout->paddingTop = 50;
  std::vector<SceneObject*> cards;
  for (int i = 0; i < 5; ++i)
    cards.push_back(Panel(grid, "Card" + std::to_string(i), {0, 0}, {0, 0}));
  cards[1]->SetActive(false);
  Frames(1);
  // Row width 3 * 200 + 2 * 20 = 640, centred in 720: left edge 40.
  EXPECT_EQ(RectOf(cards[0]), (Rect{40, 1130, 200, 100}));
  // Third child but second active one, so it takes the second cell: 40 + 200 + 20 = 260.
  EXPECT_EQ(RectOf(cards[2]), (Rect{260, 1130, 200, 100})) << "the inactive card takes no cell";
  // Fourth active card with three columns, so it opens the second row, 100 + 10 below the first:
  // 1130 - 110 = 1020.
  EXPECT_EQ(RectOf(cards[4]), (Rect{40, 1020, 200, 100}));
}

TEST_F(CanvasTest, AButtonWiredToASignalSenderSendsItsSignalOnClick) {
  // Observers are static: this clears those left by others, so that only this test's signals are
  // counted.
  UISignalStream::ResetAll();
  std::vector<std::string> seen;
  UISignalStream::AddSentObserver(
      [&](const UISignal& s) { seen.push_back(s.category + "/" + s.name); });
  Canvas* c = MakeCanvas("UI");
  SceneObject* b = Panel(&c->Object(), "Restart", {0, 0}, {1, 1});
  auto* sender = b->AddComponent<UISignalSender>();
  sender->category = "UIGameListeners";
  sender->name = "RestartLevel";
  // The click calls the sender's method by its name, "Send"; the category and name set above are
  // what the observer receives.
  b->AddComponent<CanvasButton>()->onClick.AddCall({sender, "Restart", "Send", {}, false});
  Frames(1);
  Tap({100, 100}, {100, 100});
  EXPECT_EQ(seen, (std::vector<std::string>{"UIGameListeners/RestartLevel"}));
  // The observer refers to the local `seen`, so it has to be removed before the test returns.
  UISignalStream::ResetAll();
}

// A canvas lays itself out again only when something its layout reads changed: each case
// changes one such thing after a frame and expects the watched element to move or resize.
struct RelayoutCase {
  std::string name;
  // A plain function pointer, so the cases' lambdas cannot capture anything and reach the objects
  // only through `o`.
  void (*change)(std::vector<SceneObject*>& o);  // o: box, grid, cards 0 to 4
  // 0 is the box and 5 is card 3, as the cards start at index 2.
  int watched;                                   // index into o
};

void PrintTo(const RelayoutCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes the canvas fixture for its helpers and its clean-up, which also puts back the screen width
// that one case changes.
class CanvasRelayout : public CanvasTest, public ::testing::WithParamInterface<RelayoutCase> {};

TEST_P(CanvasRelayout, FollowsAChangeOfWhatTheLayoutReads) {
  Canvas* c = MakeCanvas("UI");
  std::vector<SceneObject*> o = {Panel(&c->Object(), "Box", {1, 1}, {1, 1}, {-50, -50}, {40, 40}),
                                 Panel(&c->Object(), "Grid", {0, 0}, {1, 1})};
  auto* layout = o[1]->AddComponent<CanvasGridLayout>();
  layout->cellSize = {200, 100};
  for (int i = 0; i < 5; ++i) o.push_back(Panel(o[1], "Card" + std::to_string(i), {0, 0}, {0, 0}));
  // The second frame runs with nothing changed, so the layout is settled and the change below is
  // the only reason to do it again.
  Frames(2);
  Rect before = RectOf(o[GetParam().watched]);
  GetParam().change(o);
  Frames(1);
  // Only a difference is asked for, not the new place; a canvas that missed the change would still
  // give the old rect.
  EXPECT_NE(RectOf(o[GetParam().watched]), before);
}

// The box cases change the element itself or the screen its corner anchor follows; the grid cases
// change something else and watch a card. Deactivating index 3, which is card 1, moves card 3 one
// cell forward.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasRelayout,
    ::testing::Values(RelayoutCase{"AnchoredPosition",
                                   [](std::vector<SceneObject*>& o) {
                                     o[0]->GetComponent<RectTransform>()->anchoredPosition.x = -60;
                                   },
                                   0},
                      RelayoutCase{"SizeDelta",
                                   [](std::vector<SceneObject*>& o) {
                                     // The width drops from 40 to 10 about the centre, so both the
                                     // left edge and the size change.
                                     o[0]->GetComponent<RectTransform>()->sizeDelta = {10, 40};
                                   },
                                   0},
                      RelayoutCase{"Anchors",
                                   [](std::vector<SceneObject*>& o) {
                                     // The anchors now span the parent's whole width, so the 40 is
                                     // added to it: 720 + 40 = 760 wide.
                                     o[0]->GetComponent<RectTransform>()->anchorMin = {0, 1};
                                   },
                                   0},
                      RelayoutCase{"Pivot",
                                   [](std::vector<SceneObject*>& o) {
                                     // The lower left corner, instead of the centre, now sits at
                                     // the anchored point (670, 1230), so the rect moves from
                                     // (650, 1210) without changing size.
                                     o[0]->GetComponent<RectTransform>()->pivot = {0, 0};
                                   },
                                   0},
                      RelayoutCase{"LocalScale",
                                   [](std::vector<SceneObject*>& o) {
                                     // Doubles the box about its centre: 80x80, with its corner at
                                     // (630, 1190).
                                     o[0]->SetLocalScale({2, 2, 1});
                                   },
                                   0},
                      RelayoutCase{"ScreenSize",
                                   [](std::vector<SceneObject*>&) { Screen::width = 720; }, 0},
                      RelayoutCase{"GridColumns",
                                   [](std::vector<SceneObject*>& o) {
                                     // With two columns card 3 falls in the second row's second
                                     // cell.
                                     o[1]->GetComponent<CanvasGridLayout>()->columns = 2;
                                   },
                                   5},
                      RelayoutCase{"GridCellSize",
                                   [](std::vector<SceneObject*>& o) {
                                     o[1]->GetComponent<CanvasGridLayout>()->cellSize = {100, 50};
                                   },
                                   5},
                      RelayoutCase{"SiblingDeactivated",
                                   [](std::vector<SceneObject*>& o) { o[3]->SetActive(false); }, 5},
                      RelayoutCase{"ParentResized",
                                   [](std::vector<SceneObject*>& o) {
                                     // On a parent that fills the canvas this takes 50 off each
                                     // side. The cards keep their size but follow the grid's top
                                     // edge down from 1280 to 1230.
                                     o[1]->GetComponent<RectTransform>()->sizeDelta = {-100, -100};
                                   },
                                   5}),
    [](const ::testing::TestParamInfo<RelayoutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace ink
