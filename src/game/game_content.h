#pragma once
// The level controller: picks the level of the level counter, clears the previous level and
// builds the next one a frame later (line drawer, tip, content), holds the game state, runs the
// 5-second countdown that starts when a stroke is released, ends the level as won or lost and,
// 800 ms later and only on the game screen, shows the end screen with its analytics and the
// end-game interstitial rule.
//
// The characters (GamePlayerSkin) and bees (BeeMove) of a level add themselves to `players` and
// `bees`; the line drawer calls DeactiveTip, ShowTip(true) and RunGame; characters call Lose;
// fans take wind particles from `windPool`. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/data/template.h"
#include "framework/singleton.h"
#include "game/game_content_callbacks.h"
#include "game/game_state_type.h"

namespace ink {

class BeeMove;
class BoolVariable;
class Camera;
class DataGetter;
class GamePlayerSkin;
class Level;
class PopupLink;
class ScreenFlowGraph;
class SpriteAnimator;
class WindMB;
template <class T>
class PoolSystem;

class GameContent : public Singleton<GameContent> {
  INK_OBJECT(GameContent, Component)
 public:
  GameContent();
  ~GameContent() override;

  /// The game camera (read by the viewport clamp).
  Ref<ink::Camera> Camera;
  /// The shared wind-particle pool, made at start under the root object "Wind Pool".
  std::unique_ptr<PoolSystem<WindMB>> windPool;
  /// Characters and bees of the current level, in the order they registered.
  std::vector<Ref<GamePlayerSkin>> players;
  std::vector<Ref<BeeMove>> bees;
  /// Editor data (scene).
  Template* _windTemplate = nullptr;
  Template* lineDrawerTemplate = nullptr;
  Ref<SceneObject> tipButton;
  Ref<SceneObject> clockItem;
  BoolVariable* isVictory = nullptr;
  BoolVariable* isRateUsShowed = nullptr;
  PopupLink* endGamePopup = nullptr;
  Ref<SpriteAnimator> victoryAnim;
  Ref<SpriteAnimator> looseAnim;
  GameContentCallbacks callbacks;
  Ref<ScreenFlowGraph> graph;

  /// The registry variable "CurrentLevel" (1-based, grows past the number of level assets),
  /// read afresh. Throws when the registry has no such variable (the registry warns).
  int CurrentLevelNumber() const;
  /// The level asset being played; null before the first build.
  Level* CurrentLevel() const { return _currentLevel; }
  /// Every registered level asset sorted by number (filled at the first load).
  const std::vector<Level*>& Levels() const { return _levels; }

  GameStateType GameState() const { return _gameState; }
  /// Sets the state (the restart action writes Draw directly).
  void SetGameState(GameStateType state);
  /// Observers of every state change (reports); returns an id for RemoveStateObserver.
  int AddStateObserver(std::function<void(GameStateType)> observer);
  void RemoveStateObserver(int id);

  /// Clears now and builds the level of the counter in the next frame.
  void LoadLevel();
  /// Back to Draw, ink refilled, the level's objects destroyed at the end of the frame.
  void Clear();
  /// Shows the level's tip, creating it first unless justIfExists.
  void ShowTip(bool justIfExists);
  /// Hides the tip when there is one.
  void DeactiveTip();
  /// Starts the run and its countdown (the stroke was released).
  void RunGame();
  /// Ends the level as lost; only while the state is Run.
  void Lose();

  void Serialize(Fields& f) override;
  void OnStarted() override;

 private:
  DataGetter& Registry() const;
  void LaunchReviewPrompt();
  Routine BuildAfterFrame(long long generation);
  void Build();
  Routine Countdown(long long generation);
  void Win();
  Routine EndSequence(long long generation);
  void ShowEndInterstitial() const;
  static void PlayAnimation(const Ref<SpriteAnimator>& anim);

  GameStateType _gameState = GameStateType::Draw;
  Level* _currentLevel = nullptr;
  Ref<SceneObject> _tipObject;
  std::vector<Level*> _levels;
  // Bumped by every Clear: the countdown, the end sequence and a pending build belong to the
  // level that started them and end when it is cleared.
  long long _generation = 0;
  std::vector<std::pair<int, std::function<void(GameStateType)>>> stateObservers_;
  int nextObserverId_ = 1;
};

}  // namespace ink
