// The whole game through its screens: the shipped data and main scene, drawn by the software
// renderer (SDL's dummy video driver, no display), with scripted pointer input. It goes from the
// menu to the level screen, plays level 1 with its solution stroke, sees the win popup with its
// stars, takes the coin reward and buys a skin in the store, and writes a screenshot of every
// screen into the build folder (e2e_*.png) for people to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/localization.h"
#include "engine/data/data_loader.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_script.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/software_renderer.h"
#include "engine/render/sprite.h"
#include "engine/services/service_clients.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"
#include "engine/ui/popup.h"
#include "engine/ui/screen_flow_graph.h"
#include "engine/ui/ui_signal.h"
#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "game/game_content.h"
#include "game/level.h"
#include "game/ui_select_group.h"
#include "sdk/analytics.h"
#include "sdk/main_thread_dispatcher.h"
#include "sdk/mediation.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

/// The shipped data, or another data folder named by INKGUARD_E2E_DATA (content being made).
std::string DataDir() {
  const char* other = std::getenv("INKGUARD_E2E_DATA");
  return other && *other ? other : INKGUARD_DATA_DIR;
}

/// Taps queued by the test, played one event per frame.
class Taps : public InputSource {
 public:
  void Tap(Vec2 at) {
    events_.push_back({PointerEvent::Down, at});
    events_.push_back({PointerEvent::Up, at});
  }
  void Poll(double, InputEvents& out) override {
    if (events_.empty()) return;
    out.pointer.push_back(events_.front());
    events_.pop_front();
  }
  bool Idle() const { return events_.empty(); }

 private:
  std::deque<PointerEvent> events_;
};

class GameEndToEnd : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    sdk::MainThreadDispatcher::ClearQueueForTests();
    sdk::Analytics::ResetForTests();
    sdk::Mediation::ResetForTests();
    UISignalStream::ResetAll();
    services::CallRecorder::SetLogPath((tempDir / "service_events.jsonl").string());
    SaveStore::SetDefaultPath((tempDir / "save.json").string());
    StoredSettings::SetPath((tempDir / "settings.json").string());
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    Sprite::folder = DataDir() + "/sprites";
    DataLoader::LoadAll(DataDir(), db);
    Localization::Reset();
    Localization::LoadFolder(DataDir() + "/localization");
    Localization::SetLanguage("en");
    renderer = std::make_unique<SoftwareRenderer>(Screen::width, Screen::height);
    render = std::make_unique<RenderSystem>(*renderer);
    input.AddSource(&taps);
    world->AddSystem(&input);
    world->AddSystem(render.get());
    UISignalStream::AddSentObserver(
        [this](const UISignal& s) { sent.push_back(s.category + "/" + s.name); });
    DataLoader::LoadScene(*world, DataDir(), "Main");
    Run(10);
  }
  void TearDown() override {
    world->RemoveSystem(render.get());
    world->RemoveSystem(&input);
    WorldTest::TearDown();
    UISignalStream::ResetAll();
    Localization::Reset();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      services::Services().Join();
      world->Frame(1.0f / 60.0f);
    }
  }
  /// Taps the middle of the object at `path` and runs until the tap has been played.
  void TapOn(const std::string& path) {
    SceneObject* o = world->FindByPath(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->ActiveInHierarchy()) << path;
    Vec2 at = Canvas::ScreenCenter(*o);
    // The pointer goes to the screen pixel; the button it reaches must be this object's.
    ASSERT_EQ(Canvas::ButtonAt(*world, at), o->GetComponent<CanvasButton>()) << path;
    taps.Tap(at);
    Run(3);
  }
  void Screenshot(const std::string& name) {
    std::string path = std::string(INKGUARD_BINARY_DIR) + "/e2e_" + name + ".png";
    ScreenCapture::CaptureScreenshot(path);
    Run(1);
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  std::string Node() {
    auto* g = world->FindByPath("/UI")->GetComponent<ScreenFlowGraph>();
    return g ? g->ActiveNodeName() : "";
  }
  IntVariable* Int(const char* name) { return db.Get<IntVariable>(name); }
  /// Plays the solution stroke of level `n` (a world-space pointer script) from now on.
  void PlaySolution(int n) {
    char file[64];
    std::snprintf(file, sizeof file, "/solutions/level_%02d.json", n);
    PointerScript script = PointerScript::Load(DataDir() + file);
    std::vector<PointerSample> samples = script.Samples();
    double shift = world->GetTime().unscaledTime - samples.front().t + 0.1;
    for (auto& s : samples) s.t += shift;
    stroke = std::make_unique<PointerScript>(samples, script.WorldSpace());
    input.AddSource(stroke.get());
    for (int i = 0; i < 600 && !stroke->Finished(); ++i) Run(1);
    Run(2);
    input.RemoveSource(stroke.get());
  }

  InputSystem input;
  Taps taps;
  std::unique_ptr<PointerScript> stroke;
  std::unique_ptr<SoftwareRenderer> renderer;
  std::unique_ptr<RenderSystem> render;
  std::vector<std::string> sent;
};

TEST_F(GameEndToEnd, MenuLevelsWinRewardAndStoreUnlock) {
  if (!renderer->Valid()) GTEST_SKIP() << "SDL could not make a software renderer";
  ASSERT_EQ(Node(), "Menu");
  Screenshot("1_menu");

  TapOn("/UI/Menu/Play");
  ASSERT_EQ(Node(), "Levels");
  Screenshot("2_levels");
  if (!Singleton<GameContent>::HasInstance() ||
      world->FindByPath("/UI/Levels/Grid")->ChildCount() == 0)
    GTEST_SKIP() << "the main scene has no level controller or no levels yet";

  SceneObject* grid = world->FindByPath("/UI/Levels/Grid");
  TapOn("/UI/Levels/Grid/" + grid->Child(0)->Name());
  EXPECT_EQ(Node(), "Game");
  EXPECT_EQ(Int("CurrentLevel")->GetValue(), 1);
  Run(30);
  Screenshot("3_level1");

  PlaySolution(1);
  Screenshot("4_stroke");
  Run(60 * 6 + 30);  // the 5 s countdown, then the end popup 800 ms later
  ASSERT_EQ(Popup::Visible().size(), 1u) << "the end popup";
  EXPECT_TRUE(db.Get<BoolVariable>("IsVictory")->GetValue());
  SceneObject* win = world->FindByPath("/UI/EndGamePopup/Win");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->ActiveSelf());
  int stars = Int("GameStars")->GetValue();
  EXPECT_GE(stars, 1);
  EXPECT_EQ(SaveStore::Default().LoadInt("Level1", 0), stars) << "the best stars are stored";
  Screenshot("5_win_popup");

  int coins = Int("Coins")->GetValue();
  TapOn("/UI/EndGamePopup/Win/CoinsReward");
  Run(30);  // the rewarded ad shows and is rewarded
  EXPECT_GE(Int("Coins")->GetValue(), coins + 20);
  EXPECT_LE(Int("Coins")->GetValue(), coins + 99);
  EXPECT_EQ(Int("CurrentLevel")->GetValue(), 2) << "the reward moves on to the next level";
  EXPECT_TRUE(Popup::Visible().empty());

  TapOn("/UI/Game/TopBar/Close");
  EXPECT_EQ(Node(), "Levels");
  TapOn("/UI/Levels/Back");
  TapOn("/UI/Menu/Store");
  EXPECT_EQ(Node(), "Store");
  for (int i = 0; i < 8 && Int("Coins")->GetValue() < 300; ++i) {
    TapOn("/UI/Store/Coins/More");
    Run(30);
  }
  ASSERT_GE(Int("Coins")->GetValue(), 300);
  Screenshot("6_store");
  auto* skins = db.Get<UISelectGroup>("SkinGroup");
  size_t locked = skins->GetItemsByState(UISelectItemState::locked).size();
  TapOn("/UI/Store/Unlock");
  EXPECT_EQ(skins->GetItemsByState(UISelectItemState::locked).size(), locked - 1);
  ASSERT_EQ(Popup::Visible().size(), 1u);
  EXPECT_EQ(Popup::Visible()[0]->TemplateName(), "NewSkinPopup");
  Screenshot("7_new_skin");
  TapOn("/UI/NewSkinPopup/Panel/Ok");
  EXPECT_TRUE(Popup::Visible().empty());

  // What the run sent, in order, as the report would list it.
  auto has = [this](const std::string& s) {
    return std::find(sent.begin(), sent.end(), s) != sent.end();
  };
  EXPECT_TRUE(has("Menu/Play"));
  EXPECT_TRUE(has("Geral/GoToGame"));
  EXPECT_TRUE(has("Gameplay/OnEndDraw"));
  EXPECT_TRUE(has("Gameplay/OnWin"));
  EXPECT_TRUE(has("Gameplay/OnShowEndGame"));
  EXPECT_TRUE(has("UIEndGameListeners/CoinsReward"));
  EXPECT_TRUE(has("StoreListeners/UnlockRandom"));
  // And what the analytics services received: the win, the rewards' and the purchase's events.
  std::vector<std::string> progressions, custom;
  for (auto& c : services::Services().gameAnalytics.Recorder().Calls("NewProgressionEvent"))
    progressions.push_back(services::ToText(*c.Arg("status")) + ":" + c.Text("progression02"));
  for (auto& c : services::Services().byteBrew.Recorder().Calls("NewCustomEvent"))
    custom.push_back(c.Text("eventName"));
  EXPECT_NE(std::find(progressions.begin(), progressions.end(), "2:Level1"), progressions.end());
  EXPECT_NE(std::find(custom.begin(), custom.end(), "Coins50Reward"), custom.end());
  EXPECT_NE(std::find(custom.begin(), custom.end(), "UnlockRandom"), custom.end());
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every skin's ears or bumps reach its picture's top corners: a card's marks (the locked
// badge, the selected dot) must sit beside the picture as drawn, not over it, and on the card.
TEST_F(GameEndToEnd, StoreCardMarksStayOffTheSkinPictures) {
  if (!renderer->Valid()) GTEST_SKIP() << "SDL could not make a software renderer";
  TapOn("/UI/Menu/Store");
  SceneObject* grid = world->FindByPath("/UI/Store/Grid");
  ASSERT_GE(grid->ChildCount(), 2);
  Canvas* canvas = Canvas::Of(*grid);
  auto placed = [canvas](const SceneObject& o) {
    Canvas::Placement at;
    EXPECT_TRUE(canvas->PlacementOf(o, at)) << o.Name() << " was not laid out";
    return at.rect;
  };
  int marks = 0;
  for (auto& card : grid->Children()) {
    Rect cardRect = placed(*card);
    SceneObject* picture = card->Find("Picture");
    ASSERT_NE(picture, nullptr) << card->Name();
    auto* image = picture->GetComponent<CanvasImage>();
    ASSERT_NE(image->sprite, nullptr) << card->Name() << " shows no picture";
    Rect drawn = image->DrawRect(placed(*picture));
    EXPECT_TRUE(Inside(drawn, cardRect)) << card->Name() << "'s picture runs off its card";
    for (const char* path : {"Lock/Badge", "Selected"}) {
      SceneObject* mark = card->Find(path);
      ASSERT_NE(mark, nullptr) << card->Name() << "/" << path;
      if (!mark->ActiveInHierarchy()) continue;
      ++marks;
      Rect at = placed(*mark);
      EXPECT_TRUE(Inside(at, cardRect)) << card->Name() << "/" << path << " runs off its card";
      EXPECT_FALSE(Overlap(at, drawn)) << card->Name() << "/" << path << " covers the picture";
    }
  }
  // The first skin is selected and every other is locked: each card shows one of its marks.
  EXPECT_EQ(marks, grid->ChildCount());
}

/// Every screen and popup variant shown directly, the loss popup included, and captured
/// (preview_*.png); over three stand-in levels when the data has none.
class ScreensPreview : public GameEndToEnd {
 protected:
  void AddStandIns() {
    DataLoader::LoadAssetsText(R"({"assets": [
      {"name": "Pv Level 1", "type": "Level", "fields": {"number": 1, "icon": "Level01Icon"}},
      {"name": "Pv Level 2", "type": "Level", "fields": {"number": 2, "icon": "Level02Icon"}},
      {"name": "Pv Level 3", "type": "Level", "fields": {"number": 3, "icon": "Level03Icon"}}]})",
                               "preview.json", db);
    auto* registry = Singleton<DataGetter>::Instance();
    for (const char* l : {"Pv Level 1", "Pv Level 2", "Pv Level 3"})
      registry->IGetters.push_back(db.Find(l));
  }
};

TEST_F(ScreensPreview, EveryScreenAndPopupShowsItsParts) {
  if (!renderer->Valid()) GTEST_SKIP() << "SDL could not make a software renderer";
  if (db.All<Level>().empty()) AddStandIns();
  SaveStore::Default().SaveInt("Level1", 2);
  TapOn("/UI/Menu/Play");
  SceneObject* grid = world->FindByPath("/UI/Levels/Grid");
  ASSERT_GE(grid->ChildCount(), 3);
  EXPECT_EQ(grid->Child(1)->GetComponent<CanvasGroup>()->alpha, 1.0f) << "level 1 was won";
  EXPECT_EQ(grid->Child(2)->GetComponent<CanvasGroup>()->alpha, 0.5f);
  Screenshot("preview_levels");
  TapOn("/UI/Levels/Grid/" + grid->Child(1)->Name());
  EXPECT_EQ(Node(), "Game");
  Screenshot("preview_game");
  for (bool won : {true, false}) {
    db.Get<BoolVariable>("IsVictory")->SetValue(won);
    Int("GameStars")->SetValue(2);
    Popup::CreateAndShow("EndGamePopup");
    Run(2);
    EXPECT_EQ(world->FindByPath("/UI/EndGamePopup/Win")->ActiveSelf(), won);
    Screenshot(won ? "preview_win" : "preview_lose");
    Popup::HideAll();
    Run(1);
  }
  TapOn("/UI/Game/TopBar/Close");
  TapOn("/UI/Levels/Back");
  Int("Coins")->SetValue(300);
  TapOn("/UI/Menu/Store");
  Screenshot("preview_store");
  TapOn("/UI/Store/Unlock");
  EXPECT_EQ(Int("Coins")->GetValue(), 0);
  Screenshot("preview_new_skin");
  TapOn("/UI/NewSkinPopup/Panel/Ok");
  EXPECT_TRUE(Popup::Visible().empty());
}

}  // namespace
}  // namespace ink
