#pragma once
// A small game scene for the drawing, bee and wind tests: physics, a main camera of size 5 on the
// 720 x 1280 view, the registry with the level variables, the ink bar and the level controller
// playing one empty level, with the shipped line and drawer templates.

#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/data/data_loader.h"
#include "engine/data/template.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "game/game_content.h"
#include "game/progress_bar.h"
#include "game/support/recording_sdk.h"
#include "support/world_fixture.h"

namespace ink::test {

class GameplayTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    Input::Reset();
    physics = std::make_unique<PhysicsWorld>(*world);
    // The shipped art and surfaces: the shipped templates name them.
    Sprite::folder = std::string(INKGUARD_DATA_DIR) + "/sprites";
    std::string art = std::string(INKGUARD_DATA_DIR) + "/assets/level_art.json";
    DataLoader::LoadAssetsText(DataLoader::ReadFile(art), art, db);
    LoadTemplateFile("line", "templates/line.json");
    LoadTemplateFile("drawer", "templates/drawer.json");
    DataLoader::AddTemplateText(R"({"name": "Empty"})", "empty_level", "empty_level.json", db);
    DataLoader::AddTemplateText(R"({"name": "Tip"})", "test_tip", "test_tip.json", db);
    DataLoader::LoadAssetsText(R"({"assets": [
      {"name": "CurrentLevel", "type": "IntVariable", "fields": {"value": 1}},
      {"name": "GameCountdown", "type": "IntVariable", "fields": {"value": 0}},
      {"name": "GameStars", "type": "IntVariable", "fields": {"value": 3}},
      {"name": "TestLevel", "type": "Level",
       "fields": {"number": 1, "LevelTemplate": "empty_level", "TipTemplate": "test_tip"}}]})",
                               "test_assets.json", db);
  }
  void TearDown() override {
    Input::Reset();
    physics.reset();
    WorldTest::TearDown();
  }

  void LoadTemplateFile(const std::string& name, const std::string& relative) {
    std::string path = std::string(INKGUARD_DATA_DIR) + "/" + relative;
    DataLoader::AddTemplateText(DataLoader::ReadFile(path), name, path, db);
  }

  /// The scene: camera, registry, ink bar and level controller. With `play`, the controller
  /// starts and builds the test level one frame later: drawer, tip (the counter is 1), content.
  void BuildScene(bool play = true) {
    // The level flow reports progression; a recording SDK keeps the real services (and their
    // worker threads writing into the test's folder) out of these tests.
    InstallRecordingSdk();
    // The wind pool comes with the wind template, when a test loaded it.
    std::string wind = db.Find("wind") ? R"(, "_windTemplate": "wind")" : "";
    DataLoader::BuildSceneText(*world,
                               R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}]},
      {"name": "DataGetter", "components": [{"type": "DataGetter",
        "GettableItems": [{"key": "CurrentLevel", "value": "CurrentLevel"},
                          {"key": "GameCountdown", "value": "GameCountdown"},
                          {"key": "GameStars", "value": "GameStars"}],
        "IGetters": ["TestLevel"]}]},
      {"name": "ProgressBar", "components": [{"type": "ProgressBar", "starsCount": "GameStars"}]},
      {"name": "GameContent", "components": [{"type": "GameContent",
        "Camera": {"object": "/Main Camera"}, "lineDrawerTemplate": "drawer")" +
                                   wind + R"(}]}]})",
                               "test_scene.json");
    game = GameContent::Instance();
    if (!play) game->SetEnabled(false);
    Frames(play ? 2 : 1);
  }

  /// Screen pixels of a world point through the test camera.
  static Vec2 ScreenOf(Vec2 world) {
    float ppu = static_cast<float>(Screen::height) / 10.0f;
    return {world.x * ppu + Screen::width * 0.5f, world.y * ppu + Screen::height * 0.5f};
  }
  /// One frame with the pointer at a world point: pressed, held or released in it.
  void Pointer(Vec2 worldPoint, bool pressed, bool held, bool released) {
    InputState s;
    s.pointerPosition = ScreenOf(worldPoint);
    s.pointerPressed = pressed;
    s.pointerHeld = held;
    s.pointerReleased = released;
    Input::SetState(s);
    world->Frame(1.0f / 60.0f);
    Input::SetState(InputState{});
  }
  void Press(Vec2 p) { Pointer(p, true, true, false); }
  void Hold(Vec2 p) { Pointer(p, false, true, false); }
  void Release(Vec2 p) { Pointer(p, false, false, true); }

  /// A static box on `layer` (a wall, a no-draw zone).
  SceneObject* Box(const std::string& name, Vec2 at, Vec2 size, int layer, bool trigger = false) {
    SceneObject* o = world->CreateObject(name);
    o->SetLayer(layer);
    o->SetPosition(at);
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return o;
  }

  std::unique_ptr<PhysicsWorld> physics;
  GameContent* game = nullptr;
};

}  // namespace ink::test
