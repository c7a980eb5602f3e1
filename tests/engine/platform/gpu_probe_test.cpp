// Which renderer a window draws with: captures and headless runs always in software, else the
// explicit choice, else what the machine offers.

#include "engine/platform/gpu_probe.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ink {
namespace {

// Tables the renderer decision: a row holds the choice and the circumstances with the expected
// answer, and a single check runs it through DrawsOnGpu. A separate test covers turning text into
// a choice.
struct DrawingCase {
  const char* name;
  DrawingChoice choice;
  bool headless, screenshot, hardwareGpu;
  bool gpu;  // expected
};

void PrintTo(const DrawingCase& c, std::ostream* os) {
  *os << c.name;
}

class DrawingChoiceCases : public ::testing::TestWithParam<DrawingCase> {};

TEST_P(DrawingChoiceCases, DrawOnTheGpuOnlyWhereItIsAskedForOrAHardwareOneExists) {
  const DrawingCase& c = GetParam();
  EXPECT_EQ(DrawsOnGpu(c.choice, c.headless, c.screenshot, c.hardwareGpu), c.gpu);
}

// The screenshot and headless rows ask for the GPU and have one, so the flag alone explains the
// software answer; the row before them shows that an explicit choice wins even with no hardware
// found.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingChoiceCases,
    ::testing::Values(
        DrawingCase{"AutoWithAHardwareGpu", DrawingChoice::Auto, false, false, true, true},
        DrawingCase{"AutoWithoutOne", DrawingChoice::Auto, false, false, false, false},
        DrawingCase{"SoftwareAskedForDespiteAGpu", DrawingChoice::Software, false, false, true,
                    false},
        DrawingCase{"GpuAskedForWithoutOne", DrawingChoice::Gpu, false, false, false, true},
        DrawingCase{"AScreenshotDrawsInSoftware", DrawingChoice::Gpu, false, true, true, false},
        DrawingCase{"HeadlessDrawsInSoftware", DrawingChoice::Gpu, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawingChoiceText, NamesTheThreeChoicesAndNothingElse) {
  DrawingChoice c = DrawingChoice::Gpu;
  // The value held before differs from the one named, here and at the two calls after it, so a
  // parser that returned true without writing would be caught.
  ASSERT_TRUE(ParseDrawingChoice("software", c));
  EXPECT_EQ(c, DrawingChoice::Software);
  ASSERT_TRUE(ParseDrawingChoice("gpu", c));
  EXPECT_EQ(c, DrawingChoice::Gpu);
  ASSERT_TRUE(ParseDrawingChoice("auto", c));
  EXPECT_EQ(c, DrawingChoice::Auto);
  // Matching is case-sensitive, and empty text is refused rather than taken as auto.
  EXPECT_FALSE(ParseDrawingChoice("GPU", c));
  EXPECT_FALSE(ParseDrawingChoice("", c));
  EXPECT_EQ(c, DrawingChoice::Auto);  // a refused text changes nothing
}

}  // namespace
}  // namespace ink
