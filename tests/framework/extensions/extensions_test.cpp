// The framework's extensions: paths, delayed calls, colour texts, digits and arrays.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/core/culture.h"
#include "framework/extensions/app_array_extensions.h"
#include "framework/extensions/app_int_extensions.h"
#include "framework/extensions/app_string_extensions.h"
#include "framework/extensions/enum_extensions.h"
#include "framework/extensions/scene_object_extensions.h"
#include "support/case_name.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

using ExtensionsTest = test::WorldTest;

// The path starts with a slash even for a root object and runs from the topmost ancestor down to
// the object itself. A null object is refused with an exception.
TEST_F(ExtensionsTest, FullPathNamesEveryAncestor) {
  SceneObject* canvas = world->CreateObject("Canvas");
  SceneObject* panel = world->CreateObject("Panel", canvas);
  SceneObject* button = world->CreateObject("Button", panel);
  EXPECT_EQ(SceneObjectExtensions::FullPath(canvas), "/Canvas");
  EXPECT_EQ(SceneObjectExtensions::FullPath(button), "/Canvas/Panel/Button");
  EXPECT_THROW(SceneObjectExtensions::FullPath(nullptr), std::invalid_argument);
}

// A component with no behaviour of its own, needed because CallWithDelay takes a component to run
// the wait on.
class Host : public Component {};

TEST_F(ExtensionsTest, CallWithDelayWaitsScaledTimeAndDropsCallsOnInactiveObjects) {
  SceneObject* o = world->CreateObject("o");
  auto* host = o->AddComponent<Host>();
  int calls = 0;
  // The delay is in seconds here. With frames of 1/60 second, which the counts fit, 29 frames fall
  // just short of 0.5 and 31 go just past it.
  SceneObjectExtensions::CallWithDelay(host, 0.5f, [&] { ++calls; });
  Frames(29);
  EXPECT_EQ(calls, 0);
  Frames(2);
  EXPECT_EQ(calls, 1);

  o->SetActive(false);
  // The call is made while the object is inactive. Activating it straight afterwards does not
  // bring the call back, though 30 frames are well over the 0.1 seconds asked for.
  SceneObjectExtensions::CallWithDelay(host, 0.1f, [&] { ++calls; });
  o->SetActive(true);
  Frames(30);
  EXPECT_EQ(calls, 1) << "dropped, not deferred";

  SceneObjectExtensions::CallWithDelay(host, 0.1f, [&] { ++calls; });
  // This call was accepted on an active object and is still waiting. Switching the object off and
  // on within the same frame is enough to lose it.
  o->SetActive(false);
  o->SetActive(true);
  Frames(30);
  EXPECT_EQ(calls, 1) << "deactivation ends the waiting routine";
}

TEST_F(ExtensionsTest, AddComponentWithInitRunsCreationHooksAfterInit) {
  struct Probe : Component {
    // The three possible results differ: 7 means init ran before the creation hook, 0 means the
    // hook ran first, and -1 means it never ran.
    int valueAtCreation = -1;
    int value = 0;
    void OnCreated() override { valueAtCreation = value; }
  };
  SceneObject* o = world->CreateObject("o");
  Probe* p = SceneObjectExtensions::AddComponentWithInit<Probe>(o, [](Probe* q) { q->value = 7; });
  EXPECT_EQ(p->valueAtCreation, 7);
  EXPECT_TRUE(o->ActiveSelf());
  // The exception from init reaches the caller unchanged in type. The object was active before, so
  // a caller who catches the exception must activate it again.
  EXPECT_THROW(SceneObjectExtensions::AddComponentWithInit<Probe>(
                   o, [](Probe*) { throw std::runtime_error("init failed"); }),
               std::runtime_error);
  EXPECT_FALSE(o->ActiveSelf()) << "a failing init leaves the object inactive";
}

struct HexCase {
  const char* text;
  Color color;
};

void PrintTo(const HexCase& c, std::ostream* os) {
  *os << "'" << c.text << "'";
}

// Runs texts that are accepted. Each is read as pairs of hex digits for red, green, blue and,
// where there is a fourth pair, alpha; otherwise alpha is 1.
class HexToColorTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToColorTest, ReadsPairs) {
  Color c = AppStringExtensions::HexToColor(std::string(GetParam().text));
  EXPECT_NEAR(c.r, GetParam().color.r, 1e-6);
  EXPECT_NEAR(c.g, GetParam().color.g, 1e-6);
  EXPECT_NEAR(c.b, GetParam().color.b, 1e-6);
  EXPECT_NEAR(c.a, GetParam().color.a, 1e-6);
}

// The hex pair 80 is 128, which over 255 gives about 0.502 and not exactly one half.
const float k80 = 128 / 255.0f;
// The prefixes "#" and "0x" are optional and change nothing. In "#FF8000F" the last digit has no
// partner and is ignored, leaving alpha at 1. In " F0000" the first pair is a space and F, which
// is read as 15.
INSTANTIATE_TEST_SUITE_P(Cases, HexToColorTest,
                         ::testing::Values(HexCase{"#FF8000", {1, k80, 0, 1}},
                                           HexCase{"ff8000", {1, k80, 0, 1}},
                                           HexCase{"0xFF8000", {1, k80, 0, 1}},
                                           HexCase{"#00FF0080", {0, 1, 0, k80}},
                                           HexCase{"#FF8000F", {1, k80, 0, 1}},
                                           // 7 characters (8 bytes): no alpha pair
                                           HexCase{"FF8000\u00e9", {1, k80, 0, 1}},
                                           HexCase{" F0000", {15 / 255.0f, 0, 0, 1}}),
                         [](const auto& info) { return ::test::CaseName(info.param.text); });

// "#FF80" has too few pairs, "#GG0000" has letters that are not hex digits, and a capital "0X"
// does not count as a prefix.
TEST(HexToColorFailures, BadTextsFail) {
  // "00xxFF8000" holds one "0x"; removing it leaves "0xFF8000", which is not searched again.
  // "FF8000\u00e9\u00e9" has 8 characters, so its last two are read as an alpha pair.
  for (const char* bad : {"#FF80", "#GG0000", "0XFF0000", "00xxFF8000", "FF8000\u00e9\u00e9"})
    EXPECT_THROW(AppStringExtensions::HexToColor(std::string(bad)), std::invalid_argument) << bad;
  // A missing text is refused with the same exception type as a malformed one.
  EXPECT_THROW(AppStringExtensions::HexToColor(std::nullopt), std::invalid_argument);
}

TEST(IntToTwoDigits, PadsNineAndLess) {
  // Every number up to nine gets a zero in front of its text, sign and all, so -5 becomes "0-5".
  // Longer numbers are not cut.
  std::map<int, std::string> cases{{7, "07"},  {0, "00"},    {9, "09"},
                                   {10, "10"}, {123, "123"}, {-5, "0-5"}};
  for (auto& [n, text] : cases) EXPECT_EQ(AppIntExtensions::IntToTwoDigits(n), text) << n;
}

TEST(AppIntRandom, AFloatDrawLiesBetweenTheNumberAndZeroWhateverItsSign) {
  for (float number : {2.5f, -2.5f}) {
    float low = std::min(number, 0.0f), high = std::max(number, 0.0f);
    // A set keeps distinct values only, so its size tells how varied the 200 draws were. A
    // function stuck at one end would pass the range checks but leave a single entry.
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
      float r = AppIntExtensions::Random(number);
      ASSERT_GE(r, low) << number;
      ASSERT_LE(r, high) << number;
      seen.insert(r);
    }
    EXPECT_GT(seen.size(), 100u) << "draws spread over the range, not stuck at one end: " << number;
  }
}

TEST(AppArrayExtensions, AppendInsertAndAppendMany) {
  std::vector<int> a{1, 2, 3};
  EXPECT_EQ(AppArrayExtensions::Append(&a, 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(AppArrayExtensions::Append(&a, 4, true), (std::vector<int>{4, 1, 2, 3}));
  // A null array counts as empty here, so the result holds just the new element.
  EXPECT_EQ(AppArrayExtensions::Append<int>(nullptr, 4), (std::vector<int>{4}));
  std::vector<int> b{1, 2};
  EXPECT_EQ(AppArrayExtensions::AppendMany(&b, 7, 2), (std::vector<int>{1, 2, 7, 7}));
  EXPECT_EQ(AppArrayExtensions::AppendMany(&b, 7, 2, true), (std::vector<int>{7, 7, 1, 2}));
  // With a null array the count still sets the length, but the elements are zeros and the value 7
  // is not used. This differs from Append above.
  EXPECT_EQ(AppArrayExtensions::AppendMany<int>(nullptr, 7, 3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(AppArrayExtensions::AppendMany(&b, 7, 0), b);
  EXPECT_THROW(AppArrayExtensions::AppendMany(&b, 7, -1), std::invalid_argument);
  EXPECT_EQ(AppArrayExtensions::Insert(&a, 9, 0), (std::vector<int>{9, 1, 2, 3}));
  // An index equal to the length is allowed and puts the element at the end. One more, 4 for three
  // elements, is out of range.
  EXPECT_EQ(AppArrayExtensions::Insert(&a, 9, 3), (std::vector<int>{1, 2, 3, 9}));
  EXPECT_THROW(AppArrayExtensions::Insert(&a, 9, 4), std::out_of_range);
  EXPECT_EQ(a, (std::vector<int>{1, 2, 3})) << "the input never changes";
}

// Three elements have six orders, so 6000 shuffles should give each about 1000 times. The spread
// of such a count is about 29, so a margin of 150 leaves room for chance while still catching a
// clear bias.
TEST(AppArrayExtensions, ShuffleKeepsElementsAndReachesEveryOrder) {
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    std::vector<int> v{1, 2, 3};
    AppArrayExtensions::Shuffle(&v);
    ++seen[v];
  }
  // An order that never came up has no entry in the map, so the loop below could not notice it.
  // The size has to be checked first.
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
  EXPECT_THROW(AppArrayExtensions::Shuffle<int>(nullptr), std::invalid_argument);
}

TEST(EnumExtensions, UnnamedValuesGiveNothing) {
  EnumNameTable names{{0, "Interstitial"}, {1, "Reward"}, {2, "Banner"}};
  EXPECT_EQ(EnumExtensions::Name(1, names), "Reward");
  // 3 is one past the last named value, and the answer is an empty optional, not an exception or a
  // number as text.
  EXPECT_EQ(EnumExtensions::Name(3, names), std::nullopt);
}

}  // namespace
}  // namespace ink

#include "engine/ui/rect_transform.h"
#include "framework/extensions/app_rect_extensions.h"

namespace ink {
namespace {

// The four starting offsets differ, so a setter that touched the wrong edge would show in the
// checks. After the first two calls, the bottom 2 and the right -3 must still be there.
TEST_F(ExtensionsTest, RectInsetsMeasureInwardFromTheAnchorEdges) {
  SceneObject* o = world->CreateObject("panel");
  auto* rect = o->AddComponent<RectTransform>();
  rect->SetOffsetMin({1, 2});
  rect->SetOffsetMax({-3, -4});
  AppRectExtensions::SetLeft(rect, 10);
  // Insets are given as positive distances inward. The upper offsets point outward, so a top inset
  // of 20 is stored as -20, while a left inset of 10 stays 10.
  AppRectExtensions::SetTop(rect, 20);
  EXPECT_EQ(rect->OffsetMin(), Vec2(10, 2));
  EXPECT_EQ(rect->OffsetMax(), Vec2(-3, -20));
  AppRectExtensions::SetRight(rect, 30);
  AppRectExtensions::SetBottom(rect, 40);
  EXPECT_EQ(rect->OffsetMin(), Vec2(10, 40));
  EXPECT_EQ(rect->OffsetMax(), Vec2(-30, -20));
  EXPECT_THROW(AppRectExtensions::SetLeft(nullptr, 1), std::invalid_argument);
}

}  // namespace
}  // namespace ink
