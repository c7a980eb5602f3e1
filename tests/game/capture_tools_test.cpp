// Developer capture tools: F12 names its capture after the level being played, Q logs "Save",
// and the camera capture writes CameraScreenshot.png after the camera's next drawn frame.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"
#include "game/game_tip_save.h"
#include "game/level.h"
#include "game/screenshot_handler.h"
#include "game/take_screenshot.h"
#include "gameplay_fixture.h"

namespace ink {
namespace {

class CaptureToolsTest : public test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // Pending captures are held statically, so one left by another test would turn up in this one.
    // TakePending hands them over and empties the list.
    ScreenCapture::TakePending();
  }
  void TearDown() override {
    ScreenCapture::TakePending();
    GameplayTest::TearDown();
  }
  /// One frame with `key` held; it counts as gone down when it was not held the frame before.
  void KeyFrame(Key key, bool held) {
    InputState s = Input::State();
    size_t k = static_cast<size_t>(key);
    // Down and up are changes against the previous frame, so both are worked out before keyHeld is
    // overwritten below. Holding a key for three frames gives down in the first alone.
    s.keyDown[k] = held && !s.keyHeld[k];
    s.keyUp[k] = !held && s.keyHeld[k];
    s.keyHeld[k] = held;
    Input::SetState(s);
    world->Frame(1.0f / 60.0f);
  }
  // Matches the whole text at Info level, so a longer message that contains it is not counted.
  int Lines(const std::string& text) {
    int n = 0;
    for (const LogLine& l : log.Lines())
      if (l.level == LogLevel::Info && l.text == text) n++;
    return n;
  }
};

TEST_F(CaptureToolsTest, F12CapturesOnceAPressIntoTheLevelsPictureFolder) {
  BuildScene();
  ASSERT_NE(game->CurrentLevel(), nullptr);
  game->CurrentLevel()->number = 7;
  world->CreateObject("Tools")->AddComponent<TakeScreenshot>();
  KeyFrame(Key::F12, true);
  KeyFrame(Key::F12, true);  // held: no second capture
  KeyFrame(Key::F12, true);
  EXPECT_EQ(ScreenCapture::TakePending(),
            (std::vector<std::string>{"Assets/GameAssets/Game/Levels/Level 7.png"}));
  EXPECT_EQ(Lines("Screenshot taken"), 1);
  // The release frame is needed: without it the key would still count as held and the next frame
  // would be no new press.
  KeyFrame(Key::F12, false);
  KeyFrame(Key::F12, true);  // a new press
  // One and not two, because the earlier TakePending already removed the first capture.
  EXPECT_EQ(ScreenCapture::TakePending().size(), 1u);
}

TEST_F(CaptureToolsTest, F12BeforeAnyLevelIsBuiltOnlyLogs) {
  BuildScene(/*play=*/false);
  ASSERT_EQ(game->CurrentLevel(), nullptr);
  world->CreateObject("Tools")->AddComponent<TakeScreenshot>();
  KeyFrame(Key::F12, true);
  // The message is logged even though no capture is requested, so it does not prove that a picture
  // was taken.
  EXPECT_EQ(Lines("Screenshot taken"), 1);
  EXPECT_FALSE(ScreenCapture::HasPending());
}

TEST_F(CaptureToolsTest, QLogsSaveOncePerPress) {
  world->CreateObject("Tools")->AddComponent<GameTipSave>();
  KeyFrame(Key::Q, true);
  KeyFrame(Key::Q, true);
  KeyFrame(Key::Q, false);
  KeyFrame(Key::Q, true);
  // Four frames with two presses: the second frame merely holds the key and the third releases it.
  EXPECT_EQ(Lines("Save"), 2);
}

class ScreenshotHandlerTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    world->AddSystem(&render);
  }
  void TearDown() override {
    // The world was given a pointer to a member of this fixture, so the system is taken out before
    // the world is torn down.
    world->RemoveSystem(&render);
    WorldTest::TearDown();
  }
  // Has to be declared before render, which is constructed from it. Its 72 x 128 also differs from
  // the sizes the tests ask for, so a picture of the right size cannot simply be the screen's.
  HeadlessRenderer renderer{72, 128};
  RenderSystem render{renderer};
};

TEST_F(ScreenshotHandlerTest, WritesTheCamerasNextFrameAtTheAskedSize) {
  SceneObject* o = world->CreateObject("Camera");
  auto* camera = o->AddComponent<Camera>();
  o->AddComponent<ScreenshotHandler>();
  ScreenshotHandler::TakeScreenshot_Static(512, 256);
  ASSERT_NE(camera->TargetTexture(), nullptr);  // drawing off-screen until the capture
  Frames(1);
  std::string path = (tempDir / "CameraScreenshot.png").string();
  Image png;
  std::string error;
  ASSERT_TRUE(ReadPngFile(path, png, error)) << error;
  EXPECT_EQ(png.width, 512);
  EXPECT_EQ(png.height, 256);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Saved CameraScreenshot.png"));
  EXPECT_EQ(camera->TargetTexture(), nullptr);  // the screen again
  Frames(1);
  // The save message is the single Info line of the whole test; a second capture in the extra
  // frame would add another.
  EXPECT_EQ(log.Count(LogLevel::Info), 1);  // taken once
}

TEST_F(ScreenshotHandlerTest, TheNewestHandlerServesAndAFailedWriteStillReleasesTheCamera) {
  ScreenshotHandler::TakeScreenshot_Static(64, 64);  // no handler yet: nothing happens
  Frames(1);
  EXPECT_FALSE(std::filesystem::exists(tempDir / "CameraScreenshot.png"));

  auto* first = world->CreateObject("First")->AddComponent<Camera>();
  first->Object().AddComponent<ScreenshotHandler>();
  auto* second = world->CreateObject("Second")->AddComponent<Camera>();
  second->Object().AddComponent<ScreenshotHandler>();
  // The data folder is a file: the write fails.
  world->dataFolder = (tempDir / "not-a-folder").string();
  // The folder must exist before the plain file can be created in it; otherwise the stream would
  // fail to open and the path would not be blocked.
  std::filesystem::create_directories(tempDir);
  { std::ofstream(world->dataFolder) << "x"; }
  ScreenshotHandler::TakeScreenshot_Static(32, 32);
  // The request went to the handler added last, so the first camera keeps drawing to the screen.
  EXPECT_EQ(first->TargetTexture(), nullptr);
  ASSERT_NE(second->TargetTexture(), nullptr);
  Frames(1);
  // The camera goes back to the screen even when the file cannot be written; otherwise it would go
  // on drawing off-screen.
  EXPECT_EQ(second->TargetTexture(), nullptr);
  EXPECT_FALSE(log.Has(LogLevel::Info, "Saved CameraScreenshot.png"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
}  // namespace ink
