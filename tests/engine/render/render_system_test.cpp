/*
 * Draws small worlds and checks the colour at chosen points, from draw order, shapes and lines to
 * render targets, captures and scenes built from JSON. At reads the last drawn frame, so a test
 * changes something, runs Frames and then looks again. Points are picked where the right and the
 * wrong result differ in colour. Some tests swap the fixture's camera or render system for their
 * own and must leave the fixture in a state its TearDown can handle.
 */
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/data/data_loader.h"
#include "engine/platform/demo_scene.h"
#include "engine/render/line_renderer.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_animator.h"

namespace ink::test {
namespace {

// Both boxes share a sprite and a place, so the centre pixel shows whichever was drawn last. Red
// is created first and starts with the higher order, so each step has to overturn the one before.
TEST_F(RenderTest, LayerThenOrderThenCreationDecideWhatIsOnTop) {
  Sprite* box = Shape("Box", SpriteShape::Box, {2, 2}, {1, 1, 1, 1});
  auto* red = Place(box, {0, 0}, /*layer=*/0, /*order=*/9);
  red->color = kRed;
  auto* blue = Place(box, {0, 0}, 1, 0);
  blue->color = kBlue;
  Frames(1);
  ExpectColor(At({0, 0}), kBlue);  // a higher layer wins over any order

  blue->sortingLayer = 0;
  Frames(1);
  ExpectColor(At({0, 0}), kRed);  // same layer: the higher order

  blue->sortingOrder = 9;
  Frames(1);
  ExpectColor(At({0, 0}), kBlue);  // a full tie: the one created later
}

TEST_F(RenderTest, OnlyActiveEnabledRenderersDrawAndTheyFollowTheirObject) {
  Sprite* ball = Shape("Ball", SpriteShape::Circle, {1, 1}, kGreen);
  auto* r = Place(ball, {2, 2});
  Frames(1);
  ExpectColor(At({2, 2}), kGreen);
  ExpectColor(At({0, 0}), kBlack);
  r->Object().SetPosition({-2, 0});
  // The circle now reaches from x = -3.5 to -0.5. The point at -3.2 is 1.2 from its centre,
  // outside the unscaled radius of 0.5.
  r->Object().SetLocalScale({3, 3, 1});
  Frames(1);
  ExpectColor(At({2, 2}), kBlack);
  ExpectColor(At({-3.2f, 0}), kGreen);  // scaled to a radius of 1.5
  r->SetEnabled(false);
  Frames(1);
  ExpectColor(At({-2, 0}), kBlack);
  // Enabled again first, so that the next check depends on the inactive object alone.
  r->SetEnabled(true);
  r->Object().SetActive(false);
  Frames(1);
  ExpectColor(At({-2, 0}), kBlack);
}

TEST_F(RenderTest, ConcavePolygonsKeepTheirNotch) {
  // A "U": the notch between the arms must stay empty.
  auto s = Sprite::FromShape("U", SpriteShape::Polygon, {}, kRed);
  // The outline runs once around the U. The notch spans x from -1 to 1 above y = -1; the point (0,
  // 1) lies in it but within the convex hull, so a fill that ignored the dent would paint it.
  s->points = {{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}};
  Place(static_cast<Sprite*>(db.Add(std::move(s))), {0, 0});
  Frames(1);
  ExpectColor(At({0, 1}), kBlack);
  ExpectColor(At({-1.5f, 1.5f}), kRed);
  ExpectColor(At({1.5f, 1.5f}), kRed);
  ExpectColor(At({0, -1.5f}), kRed);
}

// The same two positions are read first relative to the object at (0, 3), then as world positions,
// so the line moves from y = 3 to y = 0 without the object moving.
TEST_F(RenderTest, LinesInOwnSpaceMoveWithTheirObjectAndWorldSpaceLinesDoNot) {
  auto* line = world->CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
  line->SetWidth(0.6f);
  line->colorGradient = Gradient(kGreen);
  line->useWorldSpace = false;
  line->Object().SetPosition({0, 3});
  Frames(1);
  ExpectColor(At({0, 3}), kGreen);
  ExpectColor(At({0, 0}), kBlack);
  line->useWorldSpace = true;
  Frames(1);
  ExpectColor(At({0, 0}), kGreen);
  ExpectColor(At({0, 3}), kBlack);
}

TEST_F(RenderTest, LineWidthAndColourFollowTheLength) {
  auto* line = world->CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-4, 0, 0}, {0, 0, 0}, {4, 0, 0}});
  // Width runs from 2 to 0.2 over 8 units. At x = -3.8 it is about 1.96, so 0.8 off the axis is
  // still inside; at x = 3.8 it is about 0.25, so the same offset is outside.
  line->startWidth = 2;
  line->endWidth = 0.2f;
  line->colorGradient = Gradient(kRed, kBlue);
  Frames(1);
  ExpectColor(At({-3.8f, 0.8f}), {0.95f, 0, 0.05f, 1}, 0.06f);  // wide and red at the start
  ExpectColor(At({3.8f, 0.8f}), kBlack);                        // thin at the end
  ExpectColor(At({3.8f, 0}), {0.05f, 0, 0.95f, 1}, 0.06f);
  ExpectColor(At({0, 0}), {0.5f, 0, 0.5f, 1}, 0.03f);  // halfway along: halfway between
}

TEST_F(RenderTest, RoundCapsReachPastTheEnds) {
  auto* line = world->CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {2, 0, 0}});
  line->SetWidth(2);
  line->colorGradient = Gradient(kGreen);
  Frames(1);
  ExpectColor(At({2.6f, 0}), kBlack);
  // The line is 2 wide, so a round cap has radius 1 and reaches x = 3; without caps it stops at 2,
  // short of the tested 2.6.
  line->numCapVertices = 4;
  Frames(1);
  ExpectColor(At({2.6f, 0}), kGreen);
  ExpectColor(At({-2.6f, 0}), kGreen);
}

TEST_F(RenderTest, CameraWithATargetDrawsIntoItNotOnTheScreen) {
  Sprite* box = Shape("Box", SpriteShape::Box, {20, 20}, kRed);
  Place(box, {0, 0});
  auto tex = std::make_shared<RenderTexture>(32, 16);
  camera->SetTargetTexture(tex);
  Frames(1);
  ASSERT_EQ(tex->renderedFrames, 1);
  ASSERT_EQ(tex->image.width, 32);
  ExpectColor({tex->image.Pixel(5, 5)[0] / 255.0f, tex->image.Pixel(5, 5)[1] / 255.0f,
               tex->image.Pixel(5, 5)[2] / 255.0f, 1},
              kRed);
  // Back to the screen: the texture's frame count must stay at 1 while the next frame appears in
  // the view.
  camera->SetTargetTexture(nullptr);
  Frames(1);
  EXPECT_EQ(tex->renderedFrames, 1);
  ExpectColor(At({0, 0}), kRed);
}

// A file that cannot be opened gives an empty vector, which the size check in the caller catches.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST_F(RenderTest, HeadlessScreenshotOfTheTestSceneIsAPortraitPng) {
  UseScreen(Screen::kDefaultWidth, Screen::kDefaultHeight);
  world->Destroy(&camera->Object());  // the test scene brings its own camera
  Frames(1);
  // The old camera's object has been destroyed, so the pointer is cleared until the scene provides
  // a new one.
  camera = nullptr;
  Sprite::folder = std::string(INKGUARD_DATA_DIR) + "/sprites";
  BuildDemoScene(*world, db, render.get());
  camera = Camera::Main();
  // From here frames leave FramesDrawn unchanged until a capture is requested.
  render->drawOnlyForCaptures = true;
  long long drawn = render->FramesDrawn();
  Frames(3);
  EXPECT_EQ(render->FramesDrawn(), drawn);  // nothing asked for a picture
  std::string path = (tempDir / "shots" / "scene.png").string();
  // This only files the request; the picture is written during the next frame, so the check has to
  // follow Frames.
  ScreenCapture::CaptureScreenshot(path);
  Frames(1);
  ASSERT_EQ(render->WrittenCaptures(), std::vector<std::string>{path});

  std::vector<std::uint8_t> bytes = ReadBytes(path);
  // The signature takes 8 bytes and the IHDR chunk 25, so a longer file holds more than its
  // header.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
            (std::vector<std::uint8_t>{137, 80, 78, 71, 13, 10, 26, 10}));
  Image shot;
  std::string error;
  ASSERT_TRUE(DecodePng(bytes, shot, error)) << error;
  // Written as numbers, so a change to the default screen constants fails here.
  EXPECT_EQ(shot.width, 720);
  EXPECT_EQ(shot.height, 1280);
  // The sky in a corner, the orange ball and the green ground where the scene puts them.
  ExpectColor(At({-4.4f, 7.9f}), camera->backgroundColor);
  ExpectColor(At({-2, -3.9f}), {0.95f, 0.45f, 0.2f, 1});
  ExpectColor(At({0, -5}), {0.35f, 0.6f, 0.3f, 1});
  Image live;
  ASSERT_TRUE(renderer->ReadPixels(live));
  // At reads the renderer, not the file. Equal bytes carry the colour checks above over to the
  // saved picture.
  EXPECT_EQ(shot.rgba, live.rgba);
}

TEST_F(RenderTest, ACaptureOfAViewThatDrawsNothingIsReportedNotWritten) {
  HeadlessRenderer none(100, 100);
  RenderSystem headless(none);
  // The fixture's system steps aside so that the headless one alone meets the request.
  world->RemoveSystem(render.get());
  world->AddSystem(&headless);
  std::string path = (tempDir / "none.png").string();
  ScreenCapture::CaptureScreenshot(path);
  Frames(1);
  // The headless system is a local, so the world must let go of it before the test ends. The
  // fixture's own goes back in because TearDown removes it.
  world->RemoveSystem(&headless);
  world->AddSystem(render.get());
  EXPECT_TRUE(headless.WrittenCaptures().empty());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(log.Contains("no capture written to " + path));
}

}  // namespace
}  // namespace ink::test

namespace ink::test {
namespace {

TEST_F(RenderTest, ASceneFileSetsUpCameraSpritesAndAnimators) {
  // Removed so that Camera::Main below finds the camera from the scene text.
  world->Destroy(&camera->Object());
  Frames(1);
  // The scene text refers to both sprites by name, so they are added before it is built. They are
  // white, so the renderer's colour shows unchanged.
  Shape("Ball", SpriteShape::Circle, {2, 2}, {1, 1, 1, 1});
  Shape("Box", SpriteShape::Box, {2, 2}, {1, 1, 1, 1});
  DataLoader::BuildSceneText(*world, R"({"objects": [
      {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#204060"}]},
      {"name": "Thing", "position": [1, 1], "components": [
        {"type": "SpriteRenderer", "sprite": "Ball", "color": "#FF0000", "sortingOrder": 3,
         "flipX": true},
        {"type": "SpriteAnimator", "target": {"object": "Thing", "component": "SpriteRenderer"},
         "frames": ["Box", "Ball"], "frameRate": 4, "loop": false, "playOnStart": false}]}]})",
                             "scene.json");
  camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5);
  auto* r = world->FindByPath("/Thing")->GetComponent<SpriteRenderer>();
  auto* anim = world->FindByPath("/Thing")->GetComponent<SpriteAnimator>();
  EXPECT_EQ(r->sortingOrder, 3);
  EXPECT_TRUE(r->flipX);
  EXPECT_EQ(anim->Target(), r);
  EXPECT_EQ(anim->frames.size(), 2u);
  Frames(1);
  // With playOnStart false the renderer keeps its own sprite, the ball, though the animator's
  // first frame is the box.
  EXPECT_FALSE(anim->IsPlaying());
  ExpectColor(At({1, 1}), kRed);
  ExpectColor(At({-3, -3}), {0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1});
  // 0.9 from the centre on both axes is a distance of about 1.27: outside the ball's radius of 1,
  // inside the box's half side of 1. This one point tells the two sprites apart.
  ExpectColor(At({1.9f, 1.9f}), {0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1});  // round
  anim->Play();
  Frames(1);
  ExpectColor(At({1.9f, 1.9f}), kRed);  // the box fills its corner
}

// A size of 0 would show no height at all; building the scene must throw DataError, and another
// exception type would fail the test too.
TEST_F(RenderTest, BadCameraDataIsRefused) {
  EXPECT_THROW(DataLoader::BuildSceneText(*world, R"({"objects": [{"name": "Cam",
      "components": [{"type": "Camera", "orthographicSize": 0}]}]})",
                                          "cam.json"),
               DataError);
}

}  // namespace
}  // namespace ink::test
