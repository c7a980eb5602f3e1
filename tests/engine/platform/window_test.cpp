#include "engine/platform/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/software_renderer.h"

namespace ink {
namespace {

// Under SDL's dummy driver (as the tests run) or a virtual X display the window opens; on a
// machine where no video driver starts at all there is nothing to show, and the test says so.
TEST(Window, ShowsTheFrameTheSoftwareRendererDrew) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
  {
    Window window;
    std::string error;
    if (!window.Open("inkguard test", 90, 160, error)) {
      SDL_Quit();
      GTEST_SKIP() << error;
    }
    SoftwareRenderer frame(90, 160);
    frame.Clear({1, 0, 0, 1});
    frame.DrawTriangles({{{0, 0}, {0, 0, 1, 1}, {}},
                         {{90, 0}, {0, 0, 1, 1}, {}},
                         {{90, 80}, {0, 0, 1, 1}, {}},
                         {{0, 0}, {0, 0, 1, 1}, {}},
                         {{90, 80}, {0, 0, 1, 1}, {}},
                         {{0, 80}, {0, 0, 1, 1}, {}}},
                        nullptr);  // the lower half blue
    window.Present(frame);
    Image shown;
    ASSERT_TRUE(window.ReadShown(shown));
    int w = 0, h = 0;
    window.Size(w, h);
    EXPECT_GT(w, 0);
    EXPECT_LT(w, h);  // portrait
    const std::uint8_t* top = shown.Pixel(shown.width / 2, shown.height / 4);
    const std::uint8_t* bottom = shown.Pixel(shown.width / 2, shown.height * 3 / 4);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[2], 0);
    EXPECT_EQ(bottom[0], 0);
    EXPECT_EQ(bottom[2], 255);
  }
  SDL_Quit();
}

}  // namespace
}  // namespace ink
