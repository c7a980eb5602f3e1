/*
 * Fills a World with a small scene for trying out drawing and pointer input: a camera, shape and
 * picture sprites, an animated sprite, a fixed wave line and a line drawn with the pointer.
 * BuildDemoScene calls the helpers, which look each sprite up by name in the AssetDatabase and add
 * it only when it is missing. A second build with the same database therefore shares the sprites
 * but creates its objects again. After the build, PointerTrail does the work per frame, turning
 * pointer positions into points of the line on its own object.
 */
#include "engine/platform/demo_scene.h"

#include <cmath>

#include "engine/core/asset.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/sprite_renderer.h"

namespace ink {

INK_TYPE(PointerTrail, Component) {}

// A press empties the line, holding adds points, and a release leaves the stroke in place until
// the next press.
void PointerTrail::OnFrame() {
  LineRenderer* line = Object().GetComponent<LineRenderer>();
  Camera* cam = Camera::Main();
  if (!line || !cam) return;
  if (Input::PointerPressed()) line->SetPositionCount(0);
  if (!Input::PointerHeld()) return;
  Vec3 p = cam->ScreenToWorldPoint(Input::PointerPosition());
  int n = line->PositionCount();
  // Compares with the last stored point, so slow movement still adds up to a new one. From (1, 1)
  // to (1.03, 1.02) is about 0.036 and is skipped. The n > 0 test lets the first point in and
  // guards the index n - 1.
  if (n > 0 && Distance(line->GetPosition(n - 1).xy(), p.xy()) < 0.05f) return;
  line->SetPositionCount(n + 1);
  // Depth is fixed at 0, the plane the wave is drawn on, whatever the conversion returned.
  line->SetPosition(n, {p.x, p.y, 0});
}

namespace {

Sprite* AddShape(AssetDatabase& db, const char* name, SpriteShape shape, Vec2 size, Color c,
                 float corner = 0) {
  // The name alone decides: a sprite already stored is returned as it is, and the size, colour and
  // corner passed here are ignored.
  if (Sprite* s = db.Get<Sprite>(name)) return s;
  auto s = Sprite::FromShape(name, shape, size, c);
  s->cornerRadius = corner;
  return static_cast<Sprite*>(db.Add(std::move(s)));
}

Sprite* AddPicture(AssetDatabase& db) {
  if (Sprite* s = db.Get<Sprite>("TestBee")) return s;
  Image pixels;
  std::string error;
  // A failed read is not reported. The checker is then stored as "TestBee", so later calls get it
  // back without trying the file again.
  if (!ReadPngFile(Sprite::folder + "/test_bee.png", pixels, error)) {
    pixels = Image(8, 8);  // a checker, so a missing file still shows where the picture goes
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Pixel (0, 0) has an even sum and becomes dark 40, (1, 0) becomes white 255.
        std::uint8_t v = (x + y) % 2 ? 255 : 40;
        std::uint8_t* p = pixels.Pixel(x, y);
        p[0] = p[1] = p[2] = v;
        p[3] = 255;
      }
  }
  return static_cast<Sprite*>(db.Add(Sprite::FromImage("TestBee", std::move(pixels), 64)));
}

SceneObject* AddSprite(World& w, const char* name, Sprite* s, Vec3 pos, int order,
                       float rotation = 0) {
  SceneObject* o = w.CreateObject(name);
  o->SetPosition(pos);
  o->SetRotation(rotation);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = s;
  r->sortingOrder = order;
  return o;
}

void AddCamera(World& w) {
  SceneObject* camObj = w.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 8;
  cam->backgroundColor = {0.55f, 0.78f, 0.95f, 1};
}

Sprite* AddStar(AssetDatabase& db) {
  if (Sprite* star = db.Get<Sprite>("TestStar")) return star;
  auto s = Sprite::FromShape("TestStar", SpriteShape::Polygon, {}, {1, 0.85f, 0.2f, 1});
  // Ten corners 36 degrees apart close the full 360, alternating between radius 1 and 0.45 to make
  // five tips.
  for (int i = 0; i < 10; ++i) s->points.push_back(Rotate({0, i % 2 ? 0.45f : 1.0f}, 36.0f * i));
  return static_cast<Sprite*>(db.Add(std::move(s)));
}

void AddSprites(World& w, AssetDatabase& db) {
  Sprite* ground =
      AddShape(db, "TestGround", SpriteShape::Box, {8, 1}, {0.35f, 0.6f, 0.3f, 1}, 0.2f);
  Sprite* ball =
      AddShape(db, "TestBall", SpriteShape::Circle, {1.2f, 1.2f}, {0.95f, 0.45f, 0.2f, 1});
  Sprite* pill =
      AddShape(db, "TestCapsule", SpriteShape::Capsule, {2.4f, 0.8f}, {0.5f, 0.3f, 0.8f, 1});
  Sprite* star = AddStar(db);
  AddSprite(w, "Ground", ground, {0, -5}, 0);
  // The ball rests on the ground: the ground's top is at -5 + 0.5 = -4.5, and the ball's bottom at
  // -3.9 - 0.6 = -4.5.
  AddSprite(w, "Ball", ball, {-2, -3.9f}, 1);
  AddSprite(w, "Capsule", pill, {2, -3.9f}, 1, 15);
  AddSprite(w, "Star", star, {0, 4}, 1);
  AddSprite(w, "Bee", AddPicture(db), {-2, 1.5f}, 2)->SetLocalScale({1.5f, 1.5f, 1});
  SceneObject* pulse = AddSprite(w, "Pulse", ball, {2.5f, 1.5f}, 2);
  auto* anim = pulse->AddComponent<SpriteAnimator>();
  anim->frames = {ball, star, pill};
  anim->frameRate = 2;
}

LineRenderer* AddLine(World& w, const char* name, float startWidth, float endWidth,
                      Gradient colours, int order) {
  auto* line = w.CreateObject(name)->AddComponent<LineRenderer>();
  line->startWidth = startWidth;
  line->endWidth = endWidth;
  line->numCapVertices = line->numCornerVertices = 4;
  line->colorGradient = std::move(colours);
  line->sortingOrder = order;
  return line;
}

}  // namespace

void BuildDemoScene(World& w, AssetDatabase& db, RenderSystem* render) {
  AddCamera(w);
  AddSprites(w, db);
  LineRenderer* wave =
      AddLine(w, "Wave", 0.25f, 0.1f, Gradient({0.1f, 0.1f, 0.5f, 1}, {0.9f, 0.1f, 0.4f, 1}), 3);
  std::vector<Vec3> points;
  // Seventeen points make sixteen segments, with x running from -3.5 to 3.5 and y staying within
  // 0.6 of -1.
  for (int i = 0; i <= 16; ++i)
    points.push_back({-3.5f + 7.0f * i / 16, -1.0f + 0.6f * std::sin(i * 0.8f), 0});
  wave->SetPositions(std::move(points));
  LineRenderer* trail = AddLine(w, "PointerTrail", 0.2f, 0.2f, Gradient({0.1f, 0.1f, 0.1f, 1}), 5);
  // Must sit on the line's own object, because OnFrame looks for the LineRenderer there.
  trail->Object().AddComponent<PointerTrail>();
  // A null render leaves out only the caption; the scene itself is complete.
  if (render)
    render->AddOverlay([](Renderer& r) {
      r.DrawText("inkguard test scene", {r.Width() / 2.0f, r.Height() - 40.0f}, 40,
                 {0.1f, 0.1f, 0.2f, 1}, {0.5f, 1});
    });
}

}  // namespace ink
