/*
 * Turns a few short calls into the JSON assets and scene that a level test runs on, then gives the
 * test lookups and counters to check the result. LevelAssets must come before Scene: it creates
 * the CurrentLevel variable that Scene writes to, and it fills levelNames, from which Scene writes
 * the registry's list. Scene then sets `content`, which is null until that point. Sent signals
 * collect in `signals` from SetUp onwards, and Seconds moves the world forward in fixed frames.
 */
#pragma once
// A small game scene built from data, as the shipped one is: the registry with the level
// counter, the countdown, the stars and the skins; three level assets; the level controller
// with its clock, tip button, animations, end popup and screen-flow graph; the ink bar. The
// signals sent are recorded.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/screen_flow_graph.h"
#include "engine/ui/ui_signal.h"
#include "engine/vars/observable_variable.h"
#include "game/game_content.h"
#include "game/level.h"
#include "game/progress_bar.h"
#include "game/support/game_fixture.h"

namespace ink::test {

class LevelTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    UISignalStream::ResetAll();
    // The observer captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed; the stream itself outlives each test.
    observer_ = UISignalStream::AddSentObserver(
        [this](const UISignal& s) { signals.push_back(s.category + "/" + s.name); });
    for (const char* name : {"Drawer", "Content1", "Content2", "Content3", "Tip"})
      DataLoader::AddTemplateText(std::string(R"({"name": ")") + name + "\"}", name, "t.json", db);
    // EndPopupLink names this template, and unlike the bare ones above it carries a Popup
    // component.
    DataLoader::AddTemplateText(R"({"name": "EndGame", "components": [{"type": "Popup"}]})",
                                "EndGame", "t.json", db);
  }
  void TearDown() override {
    UISignalStream::RemoveSentObserver(observer_);
    UISignalStream::ResetAll();
    GameTest::TearDown();
  }

  /// Level assets numbered as given (asset i uses Content(i+1)), then the variables.
  void LevelAssets(const std::vector<int>& numbers, const std::string& extraAssets = "") {
    std::string levels;
    for (size_t i = 0; i < numbers.size(); ++i) {
      // Assets are looked up by name, so a repeated number gets a suffix: {1, 1, 1} gives "Level
      // 1", "Level 1b" and "Level 1bb", all with number 1.
      std::string name = "Level " + std::to_string(numbers[i]);
      while (std::find(levelNames.begin(), levelNames.end(), name) != levelNames.end()) name += "b";
      // The three contents repeat, so the fourth asset uses Content1 again. Each entry ends in a
      // comma because the variables follow in the same array; `extraAssets`, when given, must end
      // in one too.
      levels += R"({"name": ")" + name + R"(", "type": "Level", "fields": {"number": )" +
                std::to_string(numbers[i]) + R"(, "LevelTemplate": "Content)" +
                std::to_string(i % 3 + 1) + R"(", "TipTemplate": "Tip"}},)";
      levelNames.push_back(name);
    }
    Assets(R"({"assets": [)" + levels + extraAssets + R"(
      {"name": "CurrentLevel", "type": "IntVariable", "fields": {"value": 1}},
      {"name": "GameCountdown", "type": "IntVariable", "fields": {"value": -1}},
      {"name": "GameStars", "type": "IntVariable", "fields": {"value": 0}},
      {"name": "IsVictory", "type": "BoolVariable"},
      {"name": "IsRateUsShowed", "type": "BoolVariable"},
      {"name": "WinGames", "type": "IntVariable"},
      {"name": "WinPopups", "type": "IntVariable"},
      {"name": "LoosePopups", "type": "IntVariable"},
      {"name": "EndPopupLink", "type": "PopupLink", "fields": {"TemplateName": "EndGame"}}]})");
  }

  /// Builds the scene; GameContent loads the level of the counter at its start.
  void Scene(int counter = 1, const std::string& registryExtra = "") {
    // The counter is set before the build so that GameContent finds it when it picks its first
    // level.
    Var("CurrentLevel")->SetValue(counter);
    std::string getters;
    for (const std::string& n : levelNames) getters += "\"" + n + "\",";
    // JSON allows no comma after the last element. With no levels the string is empty, and
    // pop_back on it would be undefined.
    if (!getters.empty()) getters.pop_back();
    // `registryExtra` lands right after the GameStars entry, so it must begin with a comma. The
    // callbacks add 1 to WinGames, WinPopups and LoosePopups, which lets a test count those events
    // by reading variables.
    DataLoader::BuildSceneText(*world,
                               R"({"objects": [
      {"name": "DataGetter", "components": [{"type": "DataGetter",
        "GettableItems": [{"key": "CurrentLevel", "value": "CurrentLevel"},
                          {"key": "GameCountdown", "value": "GameCountdown"},
                          {"key": "GameStars", "value": "GameStars"})" +
                                   registryExtra + R"(],
        "IGetters": [)" + getters + R"(]}]},
      {"name": "Flow", "components": [{"type": "ScreenFlowGraph", "startNode": "Game",
        "nodes": [{"name": "Menu"}, {"name": "Game"}]}]},
      {"name": "Clock", "active": false},
      {"name": "TipButton", "active": false},
      {"name": "Victory", "active": false, "components": [{"type": "SpriteAnimator"}]},
      {"name": "Loose", "active": false, "components": [{"type": "SpriteAnimator"}]},
      {"name": "InkBar", "components": [{"type": "RectTransform", "sizeDelta": [500, 40]},
        {"type": "ProgressBar", "starsCount": "GameStars",
         "bar": {"object": "InkBar", "component": "RectTransform"}}]},
      {"name": "GameContent", "components": [{"type": "GameContent",
        "lineDrawerTemplate": "Drawer", "tipButton": {"object": "TipButton"},
        "clockItem": {"object": "Clock"}, "isVictory": "IsVictory",
        "isRateUsShowed": "IsRateUsShowed", "endGamePopup": "EndPopupLink",
        "victoryAnim": {"object": "Victory", "component": "SpriteAnimator"},
        "looseAnim": {"object": "Loose", "component": "SpriteAnimator"},
        "graph": {"object": "Flow", "component": "ScreenFlowGraph"},
        "callbacks": {
          "OnWinGame": [{"asset": "WinGames", "method": "Add", "arg": 1}],
          "OnOpenWinPopup": [{"asset": "WinPopups", "method": "Add", "arg": 1}],
          "OnOpenLoosePopup": [{"asset": "LoosePopups", "method": "Add", "arg": 1}]}}]}]})",
                               "test_scene.json");
    content = GameContent::Instance();
  }

  IntVariable* Var(const std::string& name) { return Asset<IntVariable>(name); }
  BoolVariable* Flag(const std::string& name) { return Asset<BoolVariable>(name); }
  SceneObject* Find(const std::string& path) { return world->FindByPath(path); }
  std::vector<std::string> ChildNames() {
    std::vector<std::string> out;
    SceneObject& o = content->Object();
    // A child marked for destruction can still be in the list, so it is skipped; a replaced level
    // would otherwise show up beside the new one.
    for (int i = 0; i < o.ChildCount(); ++i)
      if (!o.Child(i)->DestroyPending()) out.push_back(o.Child(i)->Name());
    return out;
  }
  int Count(const std::string& signal) const {
    int n = 0;
    for (const std::string& s : signals) n += s == signal;
    return n;
  }
  /// Runs frames until `seconds` of game time have passed since now.
  void Seconds(double seconds) {
    // The small tolerance stops rounding in the summed time from costing an extra frame. The end
    // may be overshot by part of a frame, and the loop needs game time to advance, or it never
    // ends.
    double until = world->GetTime().time + seconds;
    while (world->GetTime().time + 1e-9 < until) world->Frame(1.0f / 60.0f);
  }

  GameContent* content = nullptr;
  std::vector<std::string> levelNames;
  // Holds "category/name" entries in sending order. Scene does not clear it, so signals sent
  // during start-up are counted too.
  std::vector<std::string> signals;

 private:
  int observer_ = 0;
};

}  // namespace ink::test
