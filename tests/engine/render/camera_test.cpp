/*
 * Checks the camera's conversions between world, viewport and screen coordinates, and which camera
 * counts as the main one. The parameterized tests place one camera per case and compare round
 * trips and view edges with values worked out from the case's own numbers. Screen's size is static
 * state that the conversions depend on, so the fixture sets it before each case and restores it
 * afterwards. The last tests cover the choice of main camera and a camera that draws into a
 * texture.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/screen.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

// One camera and screen setup. The size is half the view's height in world units; the width
// follows from the screen's proportions.
struct CameraCase {
  const char* name;
  Vec3 position;
  float rotation;
  float size;
  int screenW, screenH;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
  *os << c.name;
}

class CameraRoundTrip : public test::WorldTest, public ::testing::WithParamInterface<CameraCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    const CameraCase& c = GetParam();
    Screen::width = c.screenW;
    Screen::height = c.screenH;
    SceneObject* o = world->CreateObject("Cam");
    o->SetPosition(c.position);
    o->SetRotation(c.rotation);
    cam = o->AddComponent<Camera>();
    cam->orthographicSize = c.size;
  }
  // Static values survive the fixture, so without this the next test would start with this case's
  // screen size.
  void TearDown() override {
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    WorldTest::TearDown();
  }
  Camera* cam = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_P(CameraRoundTrip, WorldViewportScreenAgree) {
  const CameraCase& c = GetParam();
  // The third point lies off the z = 0 plane, so depth has to survive the round trip too.
  const Vec3 points[] = {{0, 0, 0}, {1.5f, -2.25f, 0}, {-7, 3, 4}, {c.position.x, c.position.y, 0}};
  for (Vec3 w : points) {
    Vec3 v = cam->WorldToViewportPoint(w);
    ExpectNear(cam->ViewportToWorldPoint(v), w, 1e-4f);
    Vec3 s = cam->WorldToScreenPoint(w);
    ExpectNear(cam->ScreenToWorldPoint(s), w, 1e-4f);
    // Looser than the checks above because these are pixels: near 1280 neighbouring floats are
    // already about 0.0001 apart.
    ExpectNear(cam->ViewportToScreenPoint(v), s, 1e-2f);
  }
  // The camera's own position is the middle of the view, at depth = distance in front of it.
  Vec3 mid = cam->WorldToViewportPoint({c.position.x, c.position.y, 0});
  ExpectNear(mid, {0.5f, 0.5f, -c.position.z}, 1e-5f);
}

TEST_P(CameraRoundTrip, ViewportEdgesSpanTheOrthographicSize) {
  const CameraCase& c = GetParam();
  // Multiplying by the float size first avoids an integer division: Origin gives 5 * 720 / 1280 =
  // 2.8125, where 720 / 1280 alone would be 0.
  float halfW = c.size * c.screenW / c.screenH;
  Vec2 eye = c.position.xy();
  // The view's right and top edges lie half a width / half a height from the camera, turned
  // with it.
  ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 10}),
             Vec3(eye + Rotate({halfW, 0}, c.rotation)) + Vec3{0, 0, c.position.z + 10}, 1e-4f);
  // Depth 0 is the camera's own plane, so z comes back as the camera's z; the check above adds its
  // depth of 10.
  ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 0}),
             Vec3(eye + Rotate({0, c.size}, c.rotation)) + Vec3{0, 0, c.position.z}, 1e-4f);
  ExpectNear(cam->ScreenToWorldPoint({float(c.screenW), float(c.screenH) / 2, 0}),
             Vec3(eye + Rotate({halfW, 0}, c.rotation)) + Vec3{0, 0, c.position.z}, 1e-4f);
  // The screen's height covers twice the size: Origin gives 1280 / 10 = 128 pixels per unit.
  EXPECT_NEAR(cam->PixelsPerUnit(), c.screenH / (2 * c.size), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{"Origin", {0, 0, -10}, 0, 5, 720, 1280},
                                           CameraCase{"Moved", {3, -2, -10}, 0, 8, 720, 1280},
                                           CameraCase{"Landscape", {-1, 4, 0}, 0, 2.5f, 1280, 720},
                                           CameraCase{"Rotated", {1, 1, -5}, 30, 6, 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

class MainCameraTest : public test::WorldTest {};

// The tagged camera is created second, so creation order alone would choose the other one.
// Deactivating its object falls back to the untagged camera, and disabling that component as well
// leaves none.
TEST_F(MainCameraTest, PrefersTheActiveCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), nullptr);
  auto* first = world->CreateObject("A")->AddComponent<Camera>();
  SceneObject* taggedObj = world->CreateObject("B");
  taggedObj->SetTag("MainCamera");
  auto* tagged = taggedObj->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), tagged);
  taggedObj->SetActive(false);
  EXPECT_EQ(Camera::Main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(MainCameraTest, TargetTextureSetsTheAspect) {
  auto* cam = world->CreateObject("Cam")->AddComponent<Camera>();
  cam->orthographicSize = 1;
  // A 200 x 100 target has an aspect of 2 whatever the screen's size, and screen points are then
  // counted in the texture's pixels.
  cam->SetTargetTexture(std::make_shared<RenderTexture>(200, 100));
  EXPECT_EQ(cam->PixelWidth(), 200);
  EXPECT_FLOAT_EQ(cam->ViewportToWorldPoint({1, 0.5f, 0}).x, 2.0f);  // half width = 1 * 2
  EXPECT_FLOAT_EQ(cam->WorldToScreenPoint({2, 1, 0}).x, 200.0f);
}

}  // namespace
}  // namespace ink
