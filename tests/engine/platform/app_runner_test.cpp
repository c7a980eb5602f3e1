/*
 * Runs the application loop headless with a scripted pointer and checks what comes out: the frame
 * count, the frame of the press and the size of the written picture. A probe component in the
 * world notes presses while the loop runs. A second test checks that a missing script file is
 * reported by an exception.
 */
#include "engine/platform/app_runner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/input.h"
#include "engine/platform/demo_scene.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_system.h"
#include "support/world_fixture.h"

namespace ink::test {
namespace {

// Notes the frames on which the pointer went down.
class PressProbe : public Component {
  INK_OBJECT(PressProbe, Component)
 public:
  void OnFrame() override {
    if (Input::PointerPressed()) pressedOn.push_back(Object().GetWorld().GetTime().frameCount);
  }
  // Frame numbers in the order of the presses; a press reported on two frames would appear twice.
  std::vector<long long> pressedOn;
};
INK_TYPE(PressProbe, Component) {}

class AppRunnerTest : public WorldTest {};

TEST_F(AppRunnerTest, AHeadlessRunFeedsTheScriptAndWritesTheAskedFrame) {
  std::string script = (tempDir / "stroke.json").string();
  // The temporary stream closes at the end of this statement, so the file is complete before Start
  // is called. The point is the middle of the 720 x 1280 picture checked below.
  std::ofstream(script) << R"([{"t": 0.04, "x": 360, "y": 640, "down": true}])";
  RunSettings run;
  run.headless = true;
  run.frames = 3;
  run.screenshotPath = (tempDir / "frame.png").string();
  run.screenshotFrame = 5;  // beyond the count: the run goes on to it
  run.pointerScript = script;
  long long frames = 0;
  std::vector<long long> pressed;
  {
    AppRunner runner(*world);
    std::string error;
    ASSERT_TRUE(runner.Start(run, error)) << error;
    EXPECT_TRUE(runner.Headless());
    BuildDemoScene(*world, db, &runner.Rendering());
    auto* probe = world->CreateObject("Probe")->AddComponent<PressProbe>();
    frames = runner.Run();
    pressed = probe->pressedOn;
    EXPECT_EQ(runner.Rendering().FramesDrawn(), 1);  // headless draws only what it captures
  }
  EXPECT_EQ(frames, 5);
  // The script never lifts the pointer, so the single entry also shows that holding it down is not
  // reported as a new press.
  EXPECT_EQ(pressed, std::vector<long long>{3});  // 0.04 s is reached on frame 3
  Image shot;
  std::string error;
  ASSERT_TRUE(ReadPngFile(run.screenshotPath, shot, error)) << error;
  EXPECT_EQ(shot.width, 720);
  EXPECT_EQ(shot.height, 1280);
}

TEST_F(AppRunnerTest, AnUnreadableScriptIsBadDataNamingTheFile) {
  RunSettings run;
  run.headless = true;
  run.frames = 1;
  run.pointerScript = (tempDir / "missing.json").string();
  AppRunner runner(*world);
  std::string error;
  try {
    runner.Start(run, error);
    // Reached whenever Start returns, whether true or false: only a DataError passes.
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ink::test
