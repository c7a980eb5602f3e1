/*
 * Checks input at three levels: the per-frame state worked out from raw events, scripted pointer
 * samples replayed through a world, and SDL events turned into engine events. The state tests call
 * Next directly, so one InputEvents value stands for one frame. The replay tests parse a script
 * and hook up the system with Use, then step the world at 1/60 s and read the static Input calls.
 * The SDL test keeps one SdlInput across its parts and clears only the collected events between
 * them.
 */
#include "engine/input/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_script.h"
#include "engine/input/sdl_input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/world_fixture.h"

namespace ink::test {
namespace {

// Pressed and released are changes within the frame, while held is the state at its end. All three
// can therefore be true together, and a quick tap has the first and last without held.
struct PointerFrame {
  bool pressed, held, released;
};

// Places the nth event at (10n, 5), so three events end at x = 30. A test can tell from x alone
// whether the last event's position was the one kept.
InputEvents Events(std::initializer_list<PointerEvent::Kind> kinds) {
  InputEvents e;
  float x = 0;
  for (auto k : kinds) e.pointer.push_back({k, {x += 10, 5}});
  return e;
}

// Starts from a state with only pointerHeld set and takes one step. A down counts as a press only
// if the pointer was up at that point, and an up as a release only if it was down. With heldBefore
// true, {Up, Down} gives released, then pressed, and ends held; a lone Up from the up state
// changes none of the flags.
TEST(InputState, PointerChangesOfOneFrameAddUp) {
  using K = PointerEvent;
  struct Case {
    const char* name;
    bool heldBefore;
    std::initializer_list<PointerEvent::Kind> events;
    PointerFrame want;
  };
  const Case cases[] = {
      {"press", false, {K::Down}, {true, true, false}},
      {"hold", true, {K::Move}, {false, true, false}},
      {"release", true, {K::Up}, {false, false, true}},
      {"tapWithinAFrame", false, {K::Down, K::Move, K::Up}, {true, false, true}},
      {"releaseAndPressAgain", true, {K::Up, K::Down}, {true, true, true}},
      {"upWhileUp", false, {K::Up}, {false, false, false}},
      {"downWhileDown", true, {K::Down}, {false, true, false}},
  };
  for (const Case& c : cases) {
    InputState before;
    before.pointerHeld = c.heldBefore;
    InputState s = before.Next(Events(c.events));
    EXPECT_EQ(s.pointerPressed, c.want.pressed) << c.name;
    EXPECT_EQ(s.pointerHeld, c.want.held) << c.name;
    EXPECT_EQ(s.pointerReleased, c.want.released) << c.name;
    EXPECT_EQ(s.pointerPosition.x, 10.0f * c.events.size()) << c.name;  // the last position
  }
}

TEST(InputState, AKeyGoesDownOncePerPress) {
  InputEvents down;
  down.keysDown = {Key::F12, Key::F12};  // a second down without an up is a repeat
  InputState s = InputState{}.Next(down);
  EXPECT_TRUE(s.keyDown[size_t(Key::F12)]);
  // The same events in a later frame: F12 is already held, so keyDown drops back to false while
  // keyHeld stays true.
  s = s.Next(down);
  EXPECT_FALSE(s.keyDown[size_t(Key::F12)]);
  EXPECT_TRUE(s.keyHeld[size_t(Key::F12)]);
  InputEvents tap;
  // Ups and downs sit in separate lists with no order between them. Q is in both and must end up
  // not held, so its down has to count before its up.
  tap.keysUp = {Key::F12};
  tap.keysDown = {Key::Q};
  tap.keysUp.push_back(Key::Q);
  s = s.Next(tap);
  EXPECT_TRUE(s.keyUp[size_t(Key::F12)]);
  EXPECT_TRUE(s.keyDown[size_t(Key::Q)]);  // down and up in one frame still counts
  EXPECT_FALSE(s.keyHeld[size_t(Key::Q)]);
}

TEST(KeyNames, RoundTripAndUnknownNamesAreNone) {
  // Starts at Key::A, so Key::None is left out of the round trip; it is the answer for names that
  // match no key.
  for (int k = int(Key::A); k < int(Key::Count); ++k)
    EXPECT_EQ(KeyFromName(KeyName(Key(k))), Key(k)) << KeyName(Key(k));
  EXPECT_EQ(KeyName(Key::F12), "F12");
  // Names are matched with their case, so "f12" is not F12.
  EXPECT_EQ(KeyFromName("f12"), Key::None);
  EXPECT_EQ(KeyFromName(""), Key::None);
}

// Frames of 1/60 s through a world with the input system and a script.
class ScriptReplay : public WorldTest {
 protected:
  // The world is given a raw pointer to the system, so the system is taken out before it is
  // destroyed, and both happen before the base class tears down. The check covers a test that ends
  // before calling Use.
  void TearDown() override {
    if (system) world->RemoveSystem(system.get());
    system.reset();
    WorldTest::TearDown();
  }
  void Use(const std::string& json) {
    // The script is a fixture member because the system is given its address; a local here would
    // be gone by the first frame.
    script = PointerScript::Parse(json, "stroke.json");
    system = std::make_unique<InputSystem>();
    system->AddSource(&script);
    world->AddSystem(system.get());
  }
  /// Runs frames 1..n and notes those on which the pointer was pressed, held and released.
  void Run(int n) {
    // Frame numbers start at 1 but positions starts at index 0, so frame f is at positions[f - 1].
    // A second Run in one test would count from 1 again.
    for (int f = 1; f <= n; ++f) {
      world->Frame(1.0f / 60.0f);
      if (Input::PointerPressed()) pressed.push_back(f);
      if (Input::PointerHeld()) held.push_back(f);
      if (Input::PointerReleased()) released.push_back(f);
      positions.push_back(Input::PointerPosition().xy());
    }
  }
  PointerScript script;
  std::unique_ptr<InputSystem> system;
  std::vector<int> pressed, held, released;
  std::vector<Vec2> positions;
};

TEST_F(ScriptReplay, SamplesActOnTheFirstFrameThatReachesTheirTime) {
  // Frame k's clock is k/60 s: 0.05 s is frame 3, 0.1 s frame 6.
  Use(R"([{"t": 0.05, "x": 100, "y": 200, "down": true},
          {"t": 0.07, "x": 110, "y": 210},
          {"t": 0.10, "x": 120, "y": 220, "down": false}])");
  // Two frames more than the last sample needs, to show that the position stays put and nothing
  // further is pressed or released.
  Run(8);
  EXPECT_EQ(pressed, (std::vector<int>{3}));
  // The release falls in frame 6, and held tells the state at the end of a frame, so frame 6 is
  // not in the list.
  EXPECT_EQ(held, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(released, (std::vector<int>{6}));
  EXPECT_EQ(positions[2], (Vec2{100, 200}));
  EXPECT_EQ(positions[4], (Vec2{110, 210}));  // 0.07 s falls in frame 5
  EXPECT_EQ(positions[7], (Vec2{120, 220}));  // stays after the last sample
  EXPECT_TRUE(script.Finished());
}

// 0.02 s * 60 = 1.2 and 0.025 s * 60 = 1.5, so both samples are first reached by frame 2. The
// second sample has no x or y, which is allowed as long as both are left out.
TEST_F(ScriptReplay, ATapInsideOneFrameIsPressedAndReleasedThere) {
  Use(R"([{"t": 0.02, "x": 1, "y": 1, "down": true}, {"t": 0.025, "down": false}])");
  Run(3);
  EXPECT_EQ(pressed, (std::vector<int>{2}));
  EXPECT_EQ(released, (std::vector<int>{2}));
  EXPECT_TRUE(held.empty());
}

// The camera stands at x = 1, so world x = 1.5 is half a unit right of the screen's centre.
TEST_F(ScriptReplay, WorldSamplesGoThroughTheMainCamera) {
  SceneObject* camObj = world->CreateObject("Cam");
  camObj->SetTag("MainCamera");
  camObj->SetPosition({1, 2, -10});
  auto* cam = camObj->AddComponent<Camera>();
  Use(R"({"space": "world", "samples": [{"t": 0, "x": 1.5, "y": -0.5, "down": true}]})");
  Run(1);
  Vec3 back = cam->ScreenToWorldPoint(Input::PointerPosition());
  EXPECT_NEAR(back.x, 1.5f, 1e-4f);
  EXPECT_NEAR(back.y, -0.5f, 1e-4f);
  // The round trip above would also pass if both conversions were wrong in the same way, so this
  // pins the pixel itself: half the width plus 0.5 units in pixels.
  EXPECT_NEAR(Input::PointerPosition().x, Screen::width / 2.0f + 0.5f * cam->PixelsPerUnit(),
              1e-3f);
}

// 0.03 s * 60 = 1.8, so the keys act in frame 2. They go down and up within that frame, which is
// why GetKey stays false even there.
TEST_F(ScriptReplay, KeysInASampleAreTappedOnce) {
  Use(R"([{"t": 0.03, "keys": ["F12", "Q"]}])");
  std::vector<int> f12;
  for (int f = 1; f <= 4; ++f) {
    world->Frame(1.0f / 60.0f);
    if (Input::GetKeyDown(Key::F12)) f12.push_back(f);
    EXPECT_FALSE(Input::GetKey(Key::Q));
  }
  EXPECT_EQ(f12, (std::vector<int>{2}));
}

// The `where` text is the path to the faulty value, counted from the root "$", as in "$[1].t" for
// the time of the second sample.
struct BadScript {
  const char* name;
  const char* json;
  const char* where;
};

void PrintTo(const BadScript& c, std::ostream* os) {
  *os << c.name;
}

class BadScripts : public ::testing::TestWithParam<BadScript> {};

// FAIL is reached only if Parse returns. Only DataError is caught, so another type of exception
// fails the test as well.
TEST_P(BadScripts, AreRefusedNamingFileAndPlace) {
  try {
    PointerScript::Parse(GetParam().json, "stroke.json");
    FAIL() << "accepted";
  } catch (const DataError& e) {
    // A substring is searched for, so a case fixes the file name and how the path begins, while
    // the wording after it is free.
    EXPECT_NE(std::string(e.what()).find(std::string("stroke.json: ") + GetParam().where),
              std::string::npos)
        << e.what();
  }
}

// The place is the narrowest one that can be named: a wrong value names its field, but x without y
// names the whole sample, "$[0]". Case names become test names, so they hold only letters and must
// differ.
INSTANTIATE_TEST_SUITE_P(
    Input, BadScripts,
    ::testing::Values(BadScript{"NotJson", "[{", "$"}, BadScript{"NotAList", "3", "$"},
                      BadScript{"NoTime", R"([{"x": 1, "y": 1}])", "$[0].t"},
                      BadScript{"TimeGoesBack", R"([{"t": 1}, {"t": 0.5}])", "$[1].t"},
                      BadScript{"OnlyX", R"([{"t": 0, "x": 1}])", "$[0]"},
                      BadScript{"DownNotBool", R"([{"t": 0, "down": 1}])", "$[0].down"},
                      BadScript{"UnknownKeyName", R"([{"t": 0, "keys": ["Hyper"]}])",
                                "$[0].keys[0]"},
                      BadScript{"Typo", R"([{"t": 0, "dwn": true}])", "$[0].dwn"},
                      BadScript{"BadSpace", R"({"space": "polar", "samples": []})", "$.space"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlInput, MouseTouchAndKeysBecomePointerAndKeyEvents) {
  SdlInput in;
  InputEvents out;
  // The event is taken by value, so Handle works on a copy and the test can change one field of
  // its own event and send it again.
  auto send = [&](SDL_Event e) { in.Handle(&e, out); };
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  send(e);
  e.button.which = SDL_TOUCH_MOUSEID;  // made up from a touch: counted through the finger
  send(e);
  e.button.which = 0;
  e.button.button = SDL_BUTTON_RIGHT;
  send(e);
  // One event from three sends: the mouse event made from a touch and the right button add
  // nothing. The assertion stops the test before an index into an empty list.
  ASSERT_EQ(out.pointer.size(), 1u);
  EXPECT_EQ(out.pointer[0].kind, PointerEvent::Down);
  EXPECT_EQ(out.pointer[0].position, (Vec2{10, float(Screen::height - 20)}));  // y counts up

  // Only the output is cleared; `in` goes on with what it has tracked so far.
  out = {};
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  f.tfinger.x = 0.25f;
  // SDL gives finger positions as fractions of the window with y downwards, so 0.75 from the top
  // becomes 0.25 of the height from the bottom.
  f.tfinger.y = 0.75f;
  send(f);
  f.tfinger.fingerId = 8;  // a second finger is not the pointer
  send(f);
  // Finger 8 lifts while finger 7 is still down, so this must not release the pointer; only the up
  // of finger 7 does.
  f.type = SDL_FINGERUP;
  send(f);
  f.tfinger.fingerId = 7;
  send(f);
  ASSERT_EQ(out.pointer.size(), 2u);
  EXPECT_EQ(out.pointer[0].position, (Vec2{Screen::width * 0.25f, Screen::height * 0.25f}));
  EXPECT_EQ(out.pointer[1].kind, PointerEvent::Up);

  out = {};
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_F12;
  send(k);
  // The system's own key repeat arrives as further SDL_KEYDOWN events with this flag set, and they
  // must not add a second press.
  k.key.repeat = 1;
  send(k);
  EXPECT_EQ(out.keysDown, std::vector<Key>{Key::F12});
  SDL_Event q{};
  q.type = SDL_QUIT;
  send(q);
  EXPECT_TRUE(out.quit);
  EXPECT_TRUE(in.QuitRequested());
}

}  // namespace
}  // namespace ink::test
