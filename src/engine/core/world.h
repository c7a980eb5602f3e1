#pragma once
// The engine: the object tree, the component lifecycle, the frame loop, routines and systems.
//
// The frame, in order (World::Frame):
//  1. Systems' BeginFrame (input is sampled here).
//  2. Components created since the last frame that are active and enabled, and not started yet,
//     get OnStarted (in creation order).
//  3. Fixed physics steps, as many as the accumulated scaled time holds (0.02 s each):
//     OnPhysicsStep on components, then the systems' FixedStep: the 2D physics system steps its
//     world and dispatches the 2D contact and overlap hooks after the step; right after it, in
//     the same fixed step, the 3D physics system steps its own world and dispatches the 3D
//     contact and overlap hooks (OnContactBegin/Stay/End, OnOverlapBegin/Stay/End).
//  4. OnFrame on every enabled component of an active object.
//  5. Routines whose wait is over resume, in the order they started waiting.
//  6. OnLateFrame; systems' LateFrame; systems' Render (drawing; it changes no game state);
//     OnAfterRender.
//  7. Deferred destruction: OnDeactivated/OnDestroyed and removal of what was destroyed during
//     the frame; then a requested scene load.
// Hooks run on a snapshot of the component list: components added during a phase join the next
// one. Each of the four walks of step 3 to 6 keeps its own list of the components whose class
// overrides its hook (see component.h), so components without one cost the walk nothing. The
// creation hook (OnCreated) runs when a component is added to an object active in the hierarchy, or
// when its object first becomes active; OnActivated follows it when enabled.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace ink {

class AssetDatabase;

/// A piece of the platform that takes part in the frame (physics, input, drawing).
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void LateFrame() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  /// A scene object is about to be destroyed (systems drop what they keep for it).
  virtual void OnObjectDestroyed(SceneObject&) {}
};

class World {
 public:
  /// The walked hooks and the contact hooks, as bits of a class's set of hooks it does not
  /// override (see component.h).
  static constexpr unsigned kPhysicsStepHook = 1, kFrameHook = 2, kLateFrameHook = 4,
                            kAfterRenderHook = 8, kContactBeginHook = 16, kContactStayHook = 32,
                            kContactEndHook = 64, kOverlapBeginHook = 128, kOverlapStayHook = 256,
                            kOverlapEndHook = 512;
  /// The base version of `hook` ran on `c`: its class does not override it.
  static void LearnUnusedHook(const Component& c, unsigned hook);
  /// Counts what LearnUnusedHook has learnt so far (caches of it compare this).
  static unsigned long long HookLearnings();

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world the game runs in. Tests make a fresh one per test.
  static World& Current();
  static bool HasCurrent();
  /// A number no other World of this process has had (what caches keyed to one World compare).
  unsigned long long Serial() const { return serial_; }

  // Objects.
  /// A new active object at the root of the scene, or under `parent`.
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Makes an object whose hooks are held back until FinishLoad (loaders build whole trees).
  SceneObject* CreateObjectSilently(std::string name, SceneObject* parent = nullptr);
  /// While one lives, adding components and changing activity run no hooks (loaders build whole
  /// trees this way and then call FinishLoad).
  class SilentLoad {
   public:
    explicit SilentLoad(World& w) : w_(w) { ++w_.silentDepth_; }
    ~SilentLoad() { --w_.silentDepth_; }
    SilentLoad(const SilentLoad&) = delete;
    SilentLoad& operator=(const SilentLoad&) = delete;

   private:
    World& w_;
  };
  /// Runs the held-back hooks of a subtree built silently: creation, activation in tree order.
  void FinishLoad(SceneObject& root);
  /// Destroys at the end of the frame; the object and its subtree count as alive until then.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  /// Removes at once a tree built silently whose load failed (no hook has run on it).
  void DiscardUnstarted(SceneObject* object);
  /// Marks a root object to survive scene loads.
  void DontDestroyOnLoad(SceneObject* object);
  bool IsPersistent(const SceneObject* object) const;
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  /// A root or descendant by absolute path "/Root/Child".
  SceneObject* FindByPath(std::string_view path) const;

  /// The first component of type T on an object active in the hierarchy, in creation order.
  template <class T>
  T* FindFirst() const {
    for (Component* c : components_)
      if (MayBe<T>(c) && !c->destroyPending_ && c->object_->ActiveInHierarchy())
        if (auto t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (MayBe<T>(c) && !c->destroyPending_ && c->object_->ActiveInHierarchy())
        if (auto t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }

  // Scenes.
  /// Destroys every root not marked to survive, at once (outside a frame) or at the end of the
  /// frame, then calls `build` to make the new scene's objects.
  void LoadScene(std::string name, std::function<void(World&)> build);
  const std::string& SceneName() const { return sceneName_; }

  // The frame loop.
  /// Runs one frame of `dt` unscaled seconds (see the order above).
  void Frame(float dt);
  bool InFrame() const { return inFrame_; }
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }

  /// Sends OnAppPause / OnAppFocus to every active component.
  void SendAppPause(bool paused);
  void SendAppFocus(bool focused);

  // Systems (not owned); called in the order added.
  void AddSystem(System* system);
  void RemoveSystem(System* system);
  template <class T>
  T* GetSystem() const {
    for (System* s : systems_)
      if (auto t = dynamic_cast<T*>(s)) return t;
    return nullptr;
  }

  // Flags of the platform.
  bool isPlaying = true;
  bool isDevelopmentBuild = true;
  std::string applicationIdentifier = "com.inkguard.game";
  /// Where the game writes its files (save store, settings, event logs, captures).
  std::string dataFolder = ".";

  /// The loaded data assets (set by the app or a test).
  AssetDatabase* assets = nullptr;

  // Routines (used by Component::StartRoutine and RunTask).
  void StartRoutine(Routine routine, Component* owner);
  void StopRoutines(const Component* owner);
  int RoutineCount() const { return static_cast<int>(routines_.size()); }

 private:
  /// Whether `c` can be a T, told by the registered types where T names one: a dynamic_cast
  /// that fails compares type names as strings at each step, and the render system walks every
  /// component a few times a frame. dynamic_cast still decides for those that pass.
  template <class T>
  static bool MayBe(const Component* c) {
    if constexpr (requires { T::StaticType(); })
      return c->Type().IsA(T::StaticType());
    else
      return true;
  }
  friend class SceneObject;
  friend class Component;
  friend class Routine;

  struct RoutineEntry {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    bool dead = false;
  };

  void RunCreation(Component& c);
  void RunActivation(Component& c);
  void RunDeactivation(Component& c);
  void OnAttached(Component& c, bool silent);
  void SubtreeActivityChanged(SceneObject& root);
  void StartPending();
  void FixedSteps();
  void RunRoutines();
  void FlushDestroyed();
  void DestroyNow(SceneObject& object);
  void DestroyHooks(Component& c);
  void DestroyHooks(SceneObject& object);
  void DestroyBatch(const std::vector<Ref<Component>>& comps,
                    const std::vector<Ref<SceneObject>>& objs);
  void ResumeEntry(size_t index);
  void SweepRoutines();
  std::vector<Component*> Snapshot() const;
  struct HookList {
    unsigned hook;
    std::vector<Component*> list;  // creation order; null where one left during a walk
  };
  template <class F>
  void Walk(HookList& walk, F&& call);
  void CompactWalks();

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;  // created components, in creation order
  std::vector<Component*> toStart_;
  HookList physicsSteps_{kPhysicsStepHook, {}}, frames_{kFrameHook, {}},
      lateFrames_{kLateFrameHook, {}}, afterRenders_{kAfterRenderHook, {}};
  int walking_ = 0;          // walks under way (a hook may start a frame of its own world)
  bool walksDirty_ = false;  // an entry left or a class was found to lack a hook
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<RoutineEntry> routines_;
  std::vector<System*> systems_;
  std::function<void(World&)> pendingScene_;
  std::string pendingSceneName_;
  std::string sceneName_;
  Time time_;
  double physicsAccumulator_ = 0;
  bool inFrame_ = false;
  int silentDepth_ = 0;
  Component* currentOwner_ = nullptr;
  bool hasCurrentOwner_ = false;
  World* previous_ = nullptr;
  unsigned long long serial_ = 0;
};

}  // namespace ink
