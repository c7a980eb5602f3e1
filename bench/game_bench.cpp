// The cost of play: the whole frame loop without drawing on the heaviest shipped level (both fans
// blowing, every bee flying, a stroke of 200 points), the cost of loading a level (clearing
// the previous one plus building the next a frame later), and the frames of a level played
// through to its end popup and the next level, drawn in software.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/world.h"
#include "engine/data/data_loader.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_script.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/shape_coverage.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"
#include "engine/services/service_clients.h"
#include "engine/ui/popup.h"
#include "engine/ui/screen_flow_graph.h"
#include "engine/ui/ui_signal.h"
#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "framework/pool_system.h"
#include "game/bee_hive.h"
#include "game/bee_move.h"
#include "game/fan_mb.h"
#include "game/game_content.h"
#include "game/level.h"
#include "game/line.h"
#include "game/lines_drawer.h"
#include "game/wind_mb.h"
#include "sdk/i_analytics.h"
#include "sdk/morvel_sdk.h"
#include "sdk/morvel_sdks.h"

namespace ink {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kHeaviestLevel = "level_20";

Routine LoadInNextFrame(GameContent* game) {
  co_await NextFrame();
  game->LoadLevel();
}

// Analytics go nowhere: the services' simulated clients are not what is measured here.
class SilentSdk : public sdk::IAnalytics {};

/// The level asset whose template is `level` (the heaviest by default), or one made for it
/// when no asset names it yet.
Level* FindOrMakeLevel(AssetDatabase& db, const std::string& level = kHeaviestLevel) {
  for (Level* l : db.All<Level>())
    if (l->LevelTemplate && l->LevelTemplate->Name() == level) return l;
  DataLoader::LoadAssetsText(R"({"assets": [{"name": "BenchLevel", "type": "Level",
    "fields": {"number": 1, "LevelTemplate": ")" +
                                 level + R"("}}]})",
                             "bench_assets.json", db);
  return db.Get<Level>("BenchLevel");
}

/// One game as the headless runner plays it: the shipped data and main scene (its interface
/// included), physics, the level counter on the heaviest level (or on `level`). No input
/// system: the pointer is set frame by frame. No renderer unless `drawing` is given: its render
/// system then joins the world before the scene loads, so the canvases find it, and draws only
/// when asked (`render->drawOnlyForCaptures`).
class Game {
 public:
  explicit Game(Renderer* drawing = nullptr, const std::string& level = kHeaviestLevel)
      : level_(level) {
    Log::SetEcho(false);
    services::UseServices(&services);
    world.assets = &db;
    world.dataFolder = (std::filesystem::temp_directory_path() / "inkguard-bench").string();
    std::filesystem::remove_all(world.dataFolder);
    std::filesystem::create_directories(world.dataFolder);
    physics = std::make_unique<PhysicsWorld>(world);
    Sprite::folder = std::string(INKGUARD_DATA_DIR) + "/sprites";
    if (drawing) {
      render = std::make_unique<RenderSystem>(*drawing);
      render->drawOnlyForCaptures = true;
      world.AddSystem(render.get());
    }
    DataLoader::LoadAll(INKGUARD_DATA_DIR, db);
    Level* heaviest = HeaviestLevel();
    if (auto* counter = db.Get<IntVariable>("CurrentLevel")) counter->SetValue(heaviest->number);
    DataLoader::LoadScene(world, INKGUARD_DATA_DIR, "Main");
    DataGetter* registry = DataGetter::Instance();
    if (std::find(registry->IGetters.begin(), registry->IGetters.end(), heaviest) ==
        registry->IGetters.end())
      registry->IGetters.push_back(heaviest);
    std::vector<std::unique_ptr<sdk::IMorvelSDKPlugin>> plugins;
    plugins.push_back(std::make_unique<SilentSdk>());
    sdk::MorvelSDK::Instance()->_morvelSDKs = std::make_unique<sdk::MorvelSDKs>(std::move(plugins));
    if (auto* graph = world.FindFirst<ScreenFlowGraph>(); graph && graph->HasNode("Game"))
      graph->GoTo("Game");
    game = GameContent::Instance();
    Frames(2);  // started, the level built
  }
  ~Game() {
    Input::Reset();
    if (render) world.RemoveSystem(render.get());
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }

  /// Draws a stroke of 40 x `rows` points (rows across the free band above the characters, one
  /// point a frame; 2 points when rows is 0) and releases it: the bees come out and the fans
  /// start.
  void DrawAndRelease(int rows) {
    std::vector<Vec2> points;
    if (rows == 0) points = {{-2.5f, 3.0f}, {-2.3f, 3.0f}};
    for (int row = 0; row < rows; ++row)
      for (int i = 0; i < 40; ++i) {
        float x = -2.15f + 0.11f * static_cast<float>(row % 2 ? 39 - i : i);
        points.push_back({x, -1.7f + 0.3f * static_cast<float>(row)});
      }
    for (size_t i = 0; i < points.size(); ++i) PointerFrame(points[i], i == 0, true, false);
    PointerFrame(points.back(), false, false, true);
    Input::Reset();
  }

  /// Loads the level again from inside a frame, as the game's own calls do: clearing destroys
  /// the old content at the end of that frame, and the build one frame later finds the old
  /// drawer gone.
  void LoadLevel() {
    RunTask(LoadInNextFrame(game));
    Frames(2);
  }

  /// Loads the level again and plays it up to the release; without fans, they are taken out of
  /// the level first (to tell the wind's share of the frame).
  void NewRun(int rows, bool fans) {
    LoadLevel();
    if (!fans)
      for (FanMB* f : world.FindAll<FanMB>()) world.Destroy(&f->Object());
    Frames(1);
    DrawAndRelease(rows);
  }

  int PointsDrawn() const {
    int n = 0;
    for (Line* l : game->Object().GetComponentsInChildren<Line>()) n += l->pointsCount;
    return n;
  }

  World world;
  AssetDatabase db;
  services::ServiceClients services;  // shut down before the World goes
  std::unique_ptr<PhysicsWorld> physics;
  std::unique_ptr<RenderSystem> render;
  GameContent* game = nullptr;

  /// Draws a stroke of `count` points in zigzag rows of 40 (one point a frame) and releases it.
  /// Rows are 0.3 apart as in DrawAndRelease, closer when there are more than five of them, so
  /// that a long stroke stays in the same free band.
  void DrawPointsAndRelease(int count) {
    std::vector<Vec2> points = StrokePoints(count);
    for (size_t i = 0; i < points.size(); ++i) PointerFrame(points[i], i == 0, true, false);
    PointerFrame(points.back(), false, false, true);
    Input::Reset();
  }

  /// The points DrawPointsAndRelease draws.
  static std::vector<Vec2> StrokePoints(int count) {
    const int rows = (count + 39) / 40;
    const float spacing = rows > 5 ? 1.2f / static_cast<float>(rows - 1) : 0.3f;
    std::vector<Vec2> points;
    for (int k = 0; k < count; ++k) {
      int row = k / 40, i = k % 40;
      float x = -2.15f + 0.11f * static_cast<float>(row % 2 ? 39 - i : i);
      points.push_back({x, -1.7f + spacing * static_cast<float>(row)});
    }
    return points;
  }

  /// One frame with the pointer held at `at` (pressed there when `first`): a drawing frame.
  void DrawFrame(Vec2 at, bool first) { PointerFrame(at, first, true, false); }
  /// One frame releasing the pointer at `at`.
  void ReleaseFrame(Vec2 at) {
    PointerFrame(at, false, false, true);
    Input::Reset();
  }

 private:
  Level* HeaviestLevel() { return FindOrMakeLevel(db, level_); }
  std::string level_;

  void PointerFrame(Vec2 at, bool pressed, bool held, bool released) {
    Camera* cam = Camera::Main();
    Vec3 screen = cam->WorldToScreenPoint(Vec3(at.x, at.y, 0));
    InputState s;
    s.pointerPosition = {screen.x, screen.y};
    s.pointerPressed = pressed;
    s.pointerHeld = held;
    s.pointerReleased = released;
    Input::SetState(s);
    world.Frame(kFrame);
  }
};

// The whole loop of one frame in the run: input, bees steering, fans bursting, physics with
// every contact and overlap, routines, deferred work. The first 5 s after the release.
// Arguments: stroke rows of 40 points (5: the 200-point stroke; 0: a 2-point stroke) and
// whether the fans blow; the variants show where the time of the full case goes.
void BM_HeaviestLevelFrame(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool fans = state.range(1) != 0;
  Game g;
  g.NewRun(rows, fans);
  if (g.world.FindAll<BeeHive>().empty()) return state.SkipWithError("the level was not built");
  int framesInRun = 0;
  double bees = 0, points = 0, wind = 0;
  for (auto _ : state) {
    if (framesInRun == 120 && bees == 0) {  // 2 s into the first run: everything is out
      bees = static_cast<double>(g.game->bees.size());
      points = g.PointsDrawn();
      wind = static_cast<double>(g.world.FindAll<WindMB>().size());
    }
    if (framesInRun == 300) {
      state.PauseTiming();
      g.NewRun(rows, fans);
      framesInRun = 0;
      state.ResumeTiming();
    }
    g.world.Frame(kFrame);
    ++framesInRun;
  }
  state.counters["bees"] = bees;
  state.counters["stroke_points"] = points;
  state.counters["wind_in_flight"] = wind;
}
BENCHMARK(BM_HeaviestLevelFrame)
    ->ArgNames({"rows", "fans"})
    ->Args({5, 1})  // the heaviest case
    ->Args({5, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

// Loading a level: the frame of Clear (state, ink, the old content destroyed at its end) and the
// next frame, in which the build clones the drawer and the level content.
void BM_HeaviestLevelLoad(benchmark::State& state) {
  Game g;
  for (auto _ : state) g.LoadLevel();
  state.counters["objects"] = static_cast<double>(g.game->Object().ChildCount());
  if (!LinesDrawer::Current()) state.SkipWithError("the level was built without its drawer");
}
BENCHMARK(BM_HeaviestLevelLoad)->Unit(benchmark::kMicrosecond);

std::string LevelName(int64_t number) {
  return (number < 10 ? "level_0" : "level_") + std::to_string(number);
}

/// Frames of the first 5 s after a release, the run played again every 300 frames; `newRun`
/// loads the level and draws. Counts the stroke's points, as no-draw objects may refuse some.
template <class NewRun>
void RunFrames(benchmark::State& state, Game& g, NewRun newRun) {
  newRun();
  if (g.world.FindAll<BeeHive>().empty()) return state.SkipWithError("the level was not built");
  int framesInRun = 0;
  double points = g.PointsDrawn(), wind = 0;
  for (auto _ : state) {
    if (framesInRun == 120 && wind == 0)
      wind = static_cast<double>(g.world.FindAll<WindMB>().size());
    if (framesInRun == 300) {
      state.PauseTiming();
      newRun();
      framesInRun = 0;
      state.ResumeTiming();
    }
    g.world.Frame(kFrame);
    ++framesInRun;
  }
  state.counters["stroke_points"] = points;
  state.counters["wind_in_flight"] = wind;
}

// One frame of a shipped level with fans: the bench's 200-point stroke (five zigzag rows of 40)
// released, the bees and the wind flying. The argument is the level's number.
void BM_LevelFrame(benchmark::State& state) {
  Game g(nullptr, LevelName(state.range(0)));
  RunFrames(state, g, [&] { g.NewRun(5, true); });
}
BENCHMARK(BM_LevelFrame)->Arg(8)->Arg(15)->Arg(17)->Arg(20)->Unit(benchmark::kMicrosecond);

// One frame of level 20 with a stroke of the argument's points, ink raised so that every point
// counts: the frame should grow with the stroke's length, not with its square.
void BM_StrokeFrame(benchmark::State& state) {
  Game g(nullptr, LevelName(20));
  for (Level* l : g.db.All<Level>()) l->DecrementStarsFactor = 0;
  const int count = static_cast<int>(state.range(0));
  RunFrames(state, g, [&] {
    g.LoadLevel();
    g.Frames(1);
    g.DrawPointsAndRelease(count);
  });
}
BENCHMARK(BM_StrokeFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// One frame of drawing on level 20 (ink raised): the pointer moves on to the next point of a
// stroke of the argument's points, which the frame accepts. The strokes are drawn again and
// again from their first point, so this is the mean frame over drawing the whole stroke: with a
// cost per point that does not grow with the stroke, 800 points cost about what 200 do.
void BM_StrokeDraw(benchmark::State& state) {
  Game g(nullptr, LevelName(20));
  for (Level* l : g.db.All<Level>()) l->DecrementStarsFactor = 0;
  const std::vector<Vec2> points = Game::StrokePoints(static_cast<int>(state.range(0)));
  auto restart = [&] {
    g.LoadLevel();
    g.Frames(1);
  };
  restart();
  size_t next = 0;
  double accepted = 0;
  for (auto _ : state) {
    if (next == points.size()) {
      state.PauseTiming();
      accepted = g.PointsDrawn();
      g.ReleaseFrame(points.back());
      restart();
      next = 0;
      state.ResumeTiming();
    }
    g.DrawFrame(points[next], next == 0);
    ++next;
  }
  if (accepted == 0) accepted = g.PointsDrawn();
  state.counters["stroke_points"] = accepted;
}
BENCHMARK(BM_StrokeDraw)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

// Loading the heaviest level: the frame of Clear and the next one, which builds it.
void BM_LevelLoad(benchmark::State& state) {
  Game g(nullptr, LevelName(state.range(0)));
  for (auto _ : state) g.LoadLevel();
  state.counters["objects"] = static_cast<double>(g.game->Object().ChildCount());
  if (!LinesDrawer::Current()) state.SkipWithError("the level was built without its drawer");
}
BENCHMARK(BM_LevelLoad)->Arg(20)->Unit(benchmark::kMicrosecond);

// Drawing one frame of a level with SDL's software renderer at the game's 720 x 1280: the
// world's drawables and the interface over them, as the frame shows 3 s after the release of
// the 200-point stroke with the fans blowing (the wind at its thickest). Argument: the level.
void BM_DrawFrame(benchmark::State& state) {
  char name[16];
  std::snprintf(name, sizeof name, "level_%02d", static_cast<int>(state.range(0)));
  SoftwareRenderer renderer(Screen::kDefaultWidth, Screen::kDefaultHeight);
  if (!renderer.Valid()) return state.SkipWithError("SDL could not make a software renderer");
  Screen::width = Screen::kDefaultWidth;
  Screen::height = Screen::kDefaultHeight;
  Game g(&renderer, name);
  g.NewRun(5, true);
  g.Frames(180);
  if (g.world.FindAll<BeeHive>().empty()) return state.SkipWithError("the level was not built");
  g.render->drawOnlyForCaptures = false;
  renderer.ResetCounts();
  for (auto _ : state) {
    g.render->Render();
    renderer.Flush();
  }
  state.counters["wind_in_flight"] = static_cast<double>(g.world.FindAll<WindMB>().size());
  // What one frame hands SDL.
  const SdlRenderer::Counts& n = renderer.GetCounts();
  double frames = static_cast<double>(state.iterations());
  state.counters["geometry_calls"] = static_cast<double>(n.geometryCalls) / frames;
  state.counters["triangles"] = static_cast<double>(n.triangles) / frames;
  state.counters["rectangles"] = static_cast<double>(n.rectangles) / frames;
}
BENCHMARK(BM_DrawFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

/// CPU time of this thread in microseconds: the frame runs on it, and what else the machine
/// runs is not counted.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

/// The solution stroke of level `number`, its times counted from `start` (the level's load).
PointerScript SolutionFrom(int64_t number, double start) {
  PointerScript script = PointerScript::Load(std::string(INKGUARD_DATA_DIR) + "/solutions/" +
                                             LevelName(number) + ".json");
  std::vector<PointerSample> samples = script.Samples();
  for (PointerSample& s : samples) s.t += start;
  return PointerScript(std::move(samples), script.WorldSpace());
}

/// The worst and the mean CPU time of the frames measured so far.
struct FrameTimes {
  double worst = 0, total = 0;
  long frames = 0;
  void Add(double micros) {
    worst = std::max(worst, micros);
    total += micros;
    ++frames;
  }
};

/// Level `number` as a player in a window sees it, in a game just started (no picture made
/// yet): every frame drawn in software at 720 x 1280 and its CPU time measured, the solution
/// stroke through the pointer.
class PlayedLevel {
 public:
  PlayedLevel(int64_t number, SoftwareRenderer& renderer) : g_(&renderer, LevelName(number)) {
    g_.render->drawOnlyForCaptures = false;
    stroke_ = SolutionFrom(number, g_.world.GetTime().unscaledTime);
    input_.AddSource(&stroke_);
    g_.world.AddSystem(&input_);
  }
  ~PlayedLevel() {
    g_.world.RemoveSystem(&input_);
    Popup::HideAll();
  }
  PlayedLevel(const PlayedLevel&) = delete;
  PlayedLevel& operator=(const PlayedLevel&) = delete;

  /// Frames until `done` holds, `limit` at most; whether it came.
  template <class Done>
  bool FramesUntil(Done done, int limit, FrameTimes& times) {
    for (int i = 0; i < limit && !done(); ++i) {
      double start = ThreadMicros();
      g_.world.Frame(kFrame);
      renderer().Flush();  // what SDL still queues is part of the frame a window shows
      times.Add(ThreadMicros() - start);
    }
    return done();
  }

  /// The whole play: the level up to its end popup, the popup for 60 frames, its NEXT tapped
  /// and the next level's first frames. An error when the popup or the next level never came.
  std::string Play(FrameTimes& times) {
    auto popupShown = [] { return !Popup::Visible().empty(); };
    if (!FramesUntil(popupShown, 60 * 30, times)) return "the end popup never showed";
    SceneObject* next = g_.world.FindByPath("/UI/EndGamePopup/Win/Next");
    if (!next || !next->ActiveInHierarchy()) return "the level was not won";
    FramesUntil([] { return false; }, 60, times);
    IntVariable* counter = g_.db.Get<IntVariable>("CurrentLevel");
    const int played = counter->GetValue();
    Tap(Canvas::ScreenCenter(*next));
    auto nextLoaded = [&] { return counter->GetValue() != played && !popupShown(); };
    if (!FramesUntil(nextLoaded, 120, times)) return "NEXT did not load the next level";
    FramesUntil([] { return false; }, 10, times);  // its build and first frames drawn
    return "";
  }

 private:
  SoftwareRenderer& renderer() { return static_cast<SoftwareRenderer&>(g_.render->GetRenderer()); }

  /// Presses the pointer at screen point `at` in the next frame and lifts it in the one after.
  void Tap(Vec2 at) {
    double now = g_.world.GetTime().unscaledTime;
    PointerSample down{now, at, true, true, true, {}}, up{now + kFrame, at, true, true, false, {}};
    tap_ = PointerScript({down, up}, false);
    input_.AddSource(&tap_);
  }

  Game g_;
  PointerScript stroke_, tap_;
  InputSystem input_;
};

// Every frame of a shipped level played with its solution stroke, drawn in software, from the
// level's first drawn frame through its end popup (shown for 60 frames) to the next level's
// first frames; each iteration a fresh game with no picture made. The counters are CPU times of
// one frame: the worst of all iterations and the mean. Argument: the level.
void BM_PlayedLevel(benchmark::State& state) {
  Screen::width = Screen::kDefaultWidth;
  Screen::height = Screen::kDefaultHeight;
  FrameTimes times;
  for (auto _ : state) {
    Font::Shutdown();            // a fresh process has no text pictures either
    UISignalStream::ResetAll();  // nor listeners of an earlier game
    SoftwareRenderer renderer(Screen::kDefaultWidth, Screen::kDefaultHeight);
    if (!renderer.Valid()) return state.SkipWithError("SDL could not make a software renderer");
    PlayedLevel level(state.range(0), renderer);
    std::string error = level.Play(times);
    if (!error.empty()) return state.SkipWithError(error.c_str());
  }
  state.counters["worst_frame_us"] = times.worst;
  state.counters["mean_frame_us"] =
      times.frames ? times.total / static_cast<double>(times.frames) : 0;
}
BENCHMARK(BM_PlayedLevel)->Arg(1)->Arg(17)->Arg(20)->Unit(benchmark::kMillisecond);

// Making one smooth-shape picture: a box with round corners (the popup's panel, its buttons)
// at the argument's size in pixels, as a sprite makes it on first sight.
void BM_CoveragePicture(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  std::vector<Vec2> triangles;
  AppendRoundedBox(triangles, {0, 0}, {static_cast<float>(w), static_cast<float>(h)}, 40, 16);
  for (Vec2& p : triangles) p = {p.x / static_cast<float>(w), p.y / static_cast<float>(h)};
  OpaqueCore core;
  for (auto _ : state) benchmark::DoNotOptimize(RasterizeCoverage(triangles, w, h, &core));
}
BENCHMARK(BM_CoveragePicture)->Args({600, 900})->Args({380, 110})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ink

BENCHMARK_MAIN();
