/*
 * Sets up a world, a camera and a render system on a software renderer before each test. A test
 * places shapes, runs frames, reads colours with At and compares them with ExpectColor.
 */
#pragma once
// A world drawn by the software renderer into a small view, with helpers to read pixels back.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/world_fixture.h"

namespace ink::test {

class RenderTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The returned requests are dropped, so a capture still pending from an earlier test is not
    // served in this one.
    ScreenCapture::TakePending();
    UseScreen(100, 100);
  }
  void TearDown() override {
    // The world holds a plain pointer to the system, and the system refers to the renderer, so
    // they go in this order.
    if (render) world->RemoveSystem(render.get());
    render.reset();
    renderer.reset();
    Font::Shutdown();
    WorldTest::TearDown();
  }
  /// A view of w x h pixels with a camera at the origin showing `size` units above and below.
  void UseScreen(int w, int h, float size = 5) {
    if (render) world->RemoveSystem(render.get());
    Screen::width = w;
    Screen::height = h;
    renderer = std::make_unique<SoftwareRenderer>(w, h);
    render = std::make_unique<RenderSystem>(*renderer);
    world->AddSystem(render.get());
    // Later calls keep the first camera and change just its size.
    if (!camera) {
      SceneObject* o = world->CreateObject("Camera");
      o->SetPosition({0, 0, -10});
      camera = o->AddComponent<Camera>();
      camera->backgroundColor = {0, 0, 0, 1};
    }
    // With size 5, a view 100 pixels high shows 10 units, 10 pixels each.
    camera->orthographicSize = size;
  }
  Sprite* Shape(const char* name, SpriteShape shape, Vec2 size, Color c) {
    return static_cast<Sprite*>(db.Add(Sprite::FromShape(name, shape, size, c)));
  }
  SpriteRenderer* Place(Sprite* s, Vec2 at, int layer = 0, int order = 0) {
    auto* r = world->CreateObject(s->Name())->AddComponent<SpriteRenderer>();
    r->Object().SetPosition(at);
    r->sprite = s;
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
  }
  /// The pixel under a world point after the last drawn frame.
  Color At(Vec2 worldPoint) {
    Image img;
    EXPECT_TRUE(renderer->ReadPixels(img));
    Vec3 s = camera->WorldToScreenPoint(Vec3(worldPoint));
    // Screen y counts from the bottom, image rows from the top: world (2, 2) is screen (70, 70),
    // row 29.
    int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
    const std::uint8_t* p = img.Pixel(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }

  std::unique_ptr<SoftwareRenderer> renderer;
  std::unique_ptr<RenderSystem> render;
  // Not owned; a test that destroys its object must set this again before calling At.
  Camera* camera = nullptr;
};

// Alpha is not compared. The default tolerance is about five steps of 255.
inline void ExpectColor(Color got, Color want, float tol = 0.02f) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
}

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

}  // namespace ink::test
