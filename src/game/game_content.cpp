/*
 * Takes a level from loading to its end screen through steps that hand over to one another.
 * LoadLevel clears and schedules Build for the next frame, RunGame starts the countdown, and
 * either the countdown or Lose settles the result and starts EndSequence. The state decides who
 * may end the level, since both go on only while it is Run. Each delayed step carries the
 * generation it was started with, so a step left over from a cleared level stops by itself.
 */
#include "game/game_content.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_animator.h"
#include "engine/ui/popup.h"
#include "engine/ui/popup_link.h"
#include "engine/ui/screen_flow_graph.h"
#include "engine/ui/ui_signal.h"
#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "framework/pool_system.h"
#include "game/level.h"
#include "game/morvel_store_review.h"
#include "game/progress_bar.h"
#include "game/wind_mb.h"
#include "sdk/analytics.h"
#include "sdk/mediation.h"
#include "sdk/remote_values.h"

namespace ink {

INK_TYPE(GameContent, Component) {
  b.Method("LoadLevel", &GameContent::LoadLevel);
  b.Method("Clear", &GameContent::Clear);
  b.Method("ShowTip", &GameContent::ShowTip);
  b.Method("DeactiveTip", &GameContent::DeactiveTip);
  b.Method("RunGame", &GameContent::RunGame);
  b.Method("Lose", &GameContent::Lose);
}

// Constructor and destructor are defined here because the header only forward-declares PoolSystem,
// and the unique_ptr needs the complete type to destroy it.
GameContent::GameContent() = default;
GameContent::~GameContent() = default;

void GameContent::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "Camera", Camera);
  f.TemplateRef("_windTemplate", _windTemplate);
  f.TemplateRef("lineDrawerTemplate", lineDrawerTemplate);
  FieldObject(f, "tipButton", tipButton);
  FieldObject(f, "clockItem", clockItem);
  FieldAsset(f, "isVictory", isVictory);
  FieldAsset(f, "isRateUsShowed", isRateUsShowed);
  FieldAsset(f, "endGamePopup", endGamePopup);
  FieldObject(f, "victoryAnim", victoryAnim);
  FieldObject(f, "looseAnim", looseAnim);
  f.Record("callbacks", [this](Fields& c) {
    c.Field("OnWinGame", callbacks.OnWinGame);
    c.Field("OnOpenLoosePopup", callbacks.OnOpenLoosePopup);
    c.Field("OnOpenWinPopup", callbacks.OnOpenWinPopup);
  });
  FieldObject(f, "graph", graph);
}

DataGetter& GameContent::Registry() const {
  return *DataGetter::Instance();
}

int GameContent::CurrentLevelNumber() const {
  IntVariable* v = Registry().GetGettable<IntVariable>("CurrentLevel");
  if (!v) throw std::runtime_error("the level counter \"CurrentLevel\" is not in the registry");
  return v->GetValue();
}

void GameContent::SetGameState(GameStateType state) {
  _gameState = state;
  // Iterates over a copy, so an observer may add or remove observers while it is called. One
  // removed during the round is still called in that round.
  auto observers = stateObservers_;
  for (auto& o : observers) o.second(state);
}

int GameContent::AddStateObserver(std::function<void(GameStateType)> observer) {
  int id = nextObserverId_++;
  stateObservers_.emplace_back(id, std::move(observer));
  return id;
}

void GameContent::RemoveStateObserver(int id) {
  std::erase_if(stateObservers_, [id](const auto& o) { return o.first == id; });
}

void GameContent::OnStarted() {
  SceneObject* poolRoot = Object().GetWorld().CreateObject("Wind Pool");
  // Without a template the pool stays null, and users of windPool have to check for that.
  if (_windTemplate) windPool = std::make_unique<PoolSystem<WindMB>>(*_windTemplate, 10, poolRoot);
  LoadLevel();
}

void GameContent::LaunchReviewPrompt() {
  Log::Info("[GameContent] Show rate us");
  MorvelStoreReview* review = MorvelStoreReview::Instance();
  review->StartRoutine(review->LaunchReview());
  if (isRateUsShowed) isRateUsShowed->SetValue(true);
}

void GameContent::LoadLevel() {
  if (CurrentLevelNumber() == 5) LaunchReviewPrompt();
  if (_levels.empty()) {
    _levels = Registry().GetAll<Level>();
    // The assets are collected once and kept. The stable sort leaves levels with equal numbers in
    // registry order.
    std::stable_sort(_levels.begin(), _levels.end(),
                     [](const Level* a, const Level* b) { return a->number < b->number; });
  }
  Clear();
  if (tipButton) tipButton->SetActive(true);
  // Must follow Clear, which raises the generation; a value read earlier would make the pending
  // build discard itself.
  StartRoutine(BuildAfterFrame(_generation));
}

Routine GameContent::BuildAfterFrame(long long generation) {
  // Clear's destroyed objects only go at the end of the frame, so waiting for the next one keeps
  // the old and the new level from existing together.
  WaitAwaiter next = NextFrame();
  co_await next;
  // A later load in the same frame replaced this one: only the newest level is built.
  if (generation != _generation) co_return;
  Build();
}

void GameContent::Build() {
  if (lineDrawerTemplate) {
    Instantiate(*lineDrawerTemplate, &Object());
  } else {
    Log::Error("GameContent: no lineDrawerTemplate; the level cannot be drawn on");
  }
  sdk::Analytics::TrackProgressionEvent(sdk::ProgressionStatus::Start, "Levels",
                                        "Level" + std::to_string(CurrentLevelNumber()));
  const int count = static_cast<int>(_levels.size());
  const int counter = CurrentLevelNumber();
  // 32-bit wrap-around: the smallest counter's predecessor is the largest, never an overflow.
  const int previous = static_cast<int>(static_cast<unsigned>(counter) - 1u);
  // The counter wraps around the assets: with 3 levels, counter 3 gives index 2 and counter 4
  // gives index 0. Counter 0 gives -1 % 3 = -1 and ends in the error branch, as does an empty
  // list.
  const int index = count > 0 ? previous % count : -1;
  if (index < 0) {
    Log::Error("GameContent: no level for counter " + std::to_string(counter) + " (" +
               std::to_string(count) + " level assets)");
    return;
  }
  _currentLevel = _levels[index];
  // Only counter 1 opens with its tip showing. _currentLevel has to be set first, since ShowTip
  // takes the template from it.
  if (CurrentLevelNumber() == 1) ShowTip(false);
  if (_currentLevel->LevelTemplate) {
    Instantiate(*_currentLevel->LevelTemplate, &Object());
  } else {
    Log::Error("GameContent: level " + _currentLevel->Name() + " has no LevelTemplate");
  }
}

void GameContent::Clear() {
  SetGameState(GameStateType::Draw);
  ++_generation;
  if (clockItem) clockItem->SetActive(false);
  if (victoryAnim) victoryAnim->Object().SetActive(false);
  if (looseAnim) looseAnim->Object().SetActive(false);
  _tipObject = nullptr;
  // The lists are emptied at once, although the objects live until the end of the frame, so the
  // next level's characters and bees register from index 0.
  players.clear();
  bees.clear();
  ProgressBar::Instance()->RestartProgressBar();
  World& world = Object().GetWorld();
  // Counting upwards skips no child because destruction is deferred and the child list does not
  // shrink during the loop.
  for (int i = 0; i < Object().ChildCount(); ++i) world.Destroy(Object().Child(i));
}

void GameContent::ShowTip(bool justIfExists) {
  if (SceneObject* tip = _tipObject.Get()) {
    tip->SetActive(true);
    return;
  }
  // From here on a tip would have to be created, which a caller passing true does not want.
  if (justIfExists) return;
  if (!_currentLevel || !_currentLevel->TipTemplate) {
    Log::Error("GameContent: the level has no TipTemplate; no tip is shown");
    return;
  }
  SceneObject* tip = Instantiate(*_currentLevel->TipTemplate, &Object());
  tip->SetLocalPosition({0, 0, 0});
  tip->SetName(_currentLevel->Name() + "_Tip");
  _tipObject = tip;
  UISignal::Send("Gameplay", "OnTipShowed", "");
}

void GameContent::DeactiveTip() {
  if (SceneObject* tip = _tipObject.Get()) tip->SetActive(false);
}

void GameContent::RunGame() {
  if (clockItem) clockItem->SetActive(true);
  SetGameState(GameStateType::Run);
  UISignal::Send("Gameplay", "OnEndDraw", "");
  // The countdown checks for Run after its first second, so the state is set before it starts.
  StartRoutine(Countdown(_generation));
}

Routine GameContent::Countdown(long long generation) {
  int countdown = 5;
  IntVariable* shown = Registry().GetGettable<IntVariable>("GameCountdown");
  if (!shown) throw std::runtime_error("the countdown \"GameCountdown\" is not in the registry");
  // Shows 5, 4, 3, 2 and 1 for a second each, and the fifth wait brings the value to 0 and wins.
  // The loop then shows 0 and leaves after one more second, because the state is no longer Run.
  while (countdown >= 0) {
    shown->SetValue(countdown);
    WaitAwaiter second = WaitMs(1000);
    co_await second;
    --countdown;
    // A cleared level's countdown ends here, so it can never win the level that replaced it.
    if (_gameState != GameStateType::Run || generation != _generation) co_return;
    if (countdown == 0) Win();
  }
}

void GameContent::Win() {
  UISignal::Send("Gameplay", "OnWin", "");
  // Set before EndSequence starts, because that routine reads it to choose between the win and the
  // loss path.
  if (isVictory) isVictory->SetValue(true);
  SetGameState(GameStateType::Win);
  StartRoutine(EndSequence(_generation));
  PlayAnimation(victoryAnim);
}

void GameContent::Lose() {
  // Several characters can be hit in one run; the first loss leaves Run, so later calls, and calls
  // after a win, change nothing.
  if (_gameState != GameStateType::Run) return;
  SetGameState(GameStateType::Loose);
  UISignal::Send("Gameplay", "OnLose", "");
  if (isVictory) isVictory->SetValue(false);
  StartRoutine(EndSequence(_generation));
  PlayAnimation(looseAnim);
}

void GameContent::PlayAnimation(const Ref<SpriteAnimator>& anim) {
  if (SpriteAnimator* a = anim.Get()) {
    a->Object().SetActive(true);
    a->Play();
  }
}

Routine GameContent::EndSequence(long long generation) {
  if (isVictory && isVictory->GetValue()) callbacks.OnWinGame.Invoke();
  if (clockItem) clockItem->SetActive(false);
  WaitAwaiter pause = WaitMs(800);
  co_await pause;
  // The level was replaced meanwhile (restart, close): its end screen must not cover the new one.
  if (generation != _generation) co_return;
  // The player may have left the game screen during the pause; then no analytics, popup or ad
  // follows.
  if (!graph || graph->ActiveNodeName() != "Game") co_return;
  UISignal::Send("Gameplay", "OnShowEndGame", "");
  const std::string stage = "Level" + std::to_string(CurrentLevelNumber());
  if (isVictory && isVictory->GetValue()) {
    sdk::Analytics::TrackProgressionEvent(sdk::ProgressionStatus::Complete, "Levels", stage);
    callbacks.OnOpenWinPopup.Invoke();
  } else {
    sdk::Analytics::TrackProgressionEvent(sdk::ProgressionStatus::Fail, "Levels", stage);
    callbacks.OnOpenLoosePopup.Invoke();
  }
  ShowEndInterstitial();
  if (endGamePopup) Popup::CreateAndShow(endGamePopup->TemplateName);
}

void GameContent::ShowEndInterstitial() const {
  if (!_currentLevel) return;
  const long long n = _currentLevel->number;
  // The asset's number counts here, not the level counter, so repeated levels follow the same
  // rule. With a start of 3 and every 2 levels, level 3 shows nothing, 4 and 6 show an ad and 5
  // does not. An interval of 0 turns ads off and avoids dividing by zero.
  if (!(sdk::RemoteValues::START_ADS_LEVEL() < n)) return;
  const long long each = sdk::RemoteValues::ADS_EACH_X_LEVELS();
  if (each != 0 && n % each == 0) sdk::Mediation::ShowInterstitialAd("end_game");
}

}  // namespace ink
