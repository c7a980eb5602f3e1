/*
 * Drives the engine: owns the root objects, keeps non-owning lists of attached components, and
 * takes each frame through start hooks, physics steps, frame hooks, routines, rendering and
 * destruction. A component joins the list of each walked hook that its class may override and
 * leaves it once the hook is learnt to be unused. Destroy marks and queues; the flush that closes
 * a frame runs the destruction hooks, frees the batch and carries out a pending scene change.
 * Counters and flags for walks and routines in progress delay clean-up that would disturb them.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/log.h"

namespace ink {
namespace {
World* g_current = nullptr;

// A failing hook is logged and the engine goes on, as a game engine does with a failing script.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
  try {
    // Exceptions derived from std::exception stop here, so the remaining components still get
    // their hook.
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of " + c.Type().Name() + " on " + c.Object().Name() +
               " failed: " + e.what());
  }
}
/// Per class: the walked hooks it does not override, learnt as the engine reaches them.
unsigned* UnusedHooksOf(const Component& c) {
  static std::unordered_map<std::type_index, unsigned> unused;
  // References to unordered_map elements survive rehashing, so components can keep this pointer. A
  // new class starts at 0, meaning that it may override every hook.
  return &unused[std::type_index(typeid(c))];
}
// Starts at 1 so that 0 in an object's takenAsOf_ never matches and forces a count.
unsigned long long g_hookLearnings = 1;

constexpr double kMaxPhysicsBacklog = 0.25;  // seconds; beyond this, time is dropped
// Frame times arrive as floats; a wait of 100 ms at 50 frames a second must end on frame 5.
constexpr double kTimeSlack = 1e-5;
}  // namespace

// The new World becomes the current one and remembers its predecessor, which the destructor puts
// back.
World::World() : previous_(g_current) {
  static unsigned long long worlds = 0;
  serial_ = ++worlds;
  g_current = this;
}

World::~World() {
  // Routine frames can hold locals that refer to scene objects, so they are destroyed while the
  // tree still exists.
  for (RoutineEntry& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  // These lists hold raw pointers into the tree and are emptied before the roots are freed.
  components_.clear();
  toStart_.clear();
  for (HookList* w : {&physicsSteps_, &frames_, &lateFrames_, &afterRenders_}) w->list.clear();
  while (!roots_.empty()) roots_.pop_back();
  if (g_current == this) g_current = previous_;
}

World& World::Current() {
  assert(g_current && "no World exists: create one before using the engine");
  return *g_current;
}

bool World::HasCurrent() {
  return g_current != nullptr;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = obj.get();
  raw->parent_ = parent;
  // A fresh object has its own flag set, so its effective activity equals the parent's.
  raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
  (parent ? parent->children_ : roots_).push_back(std::move(obj));
  return raw;
}

SceneObject* World::CreateObjectSilently(std::string name, SceneObject* parent) {
  ++silentDepth_;
  SceneObject* o = CreateObject(std::move(name), parent);
  --silentDepth_;
  return o;
}

void World::OnAttached(Component& c, bool silent) {
  components_.push_back(&c);
  // The table is shared by all instances of the class, so what one teaches applies to the others.
  c.unusedHooks_ = UnusedHooksOf(c);
  for (HookList* w : {&physicsSteps_, &frames_, &lateFrames_, &afterRenders_})
    if (!(*c.unusedHooks_ & w->hook)) w->list.push_back(&c);
  // The component is on the lists even when silent; its creation hook waits for FinishLoad or a
  // later change of activity.
  if (silent || silentDepth_ > 0) return;
  if (!c.object_->ActiveInHierarchy()) return;
  RunCreation(c);
  // OnCreated may have disabled, deactivated or destroyed the component, so its state is tested
  // again.
  if (c.enabled_ && c.object_->ActiveInHierarchy() && !c.destroyPending_) RunActivation(c);
}

void World::RunCreation(Component& c) {
  if (c.created_) return;
  // Set before the hook, so that a nested activity change cannot run it twice and a failing hook
  // is not tried again.
  c.created_ = true;
  toStart_.push_back(&c);
  Guarded(c, "OnCreated", [&] { c.OnCreated(); });
}

void World::RunActivation(Component& c) {
  // The flag pairs the hooks: no second activation without a deactivation between them.
  if (c.activeHooked_) return;
  c.activeHooked_ = true;
  Guarded(c, "OnActivated", [&] { c.OnActivated(); });
}

void World::RunDeactivation(Component& c) {
  if (!c.activeHooked_) return;
  c.activeHooked_ = false;
  Guarded(c, "OnDeactivated", [&] { c.OnDeactivated(); });
}

namespace {
void CollectComponents(SceneObject& o, std::vector<Ref<Component>>& out) {
  for (auto& c : o.Components()) out.emplace_back(c.get());
  for (auto& child : o.Children()) CollectComponents(*child, out);
}
}  // namespace

void World::SubtreeActivityChanged(SceneObject& root) {
  if (silentDepth_ > 0) return;
  // Hooks may add, move or destroy components, so the walk uses a list of references taken
  // beforehand and checks each one when its turn comes.
  std::vector<Ref<Component>> list;
  CollectComponents(root, list);
  for (Ref<Component>& ref : list) {
    Component* c = ref.Get();
    if (!c || c->destroyPending_) continue;
    bool active = c->object_->ActiveInHierarchy();
    if (active) {
      if (!c->created_) RunCreation(*c);
      if (c->enabled_ && c->object_->ActiveInHierarchy() && !c->activeHooked_) {
        RunActivation(*c);
        // StartPending drops entries that are not ready, so a component activated later has to be
        // queued again. A duplicate entry does no harm, as started_ skips it.
        toStart_.push_back(c);
      }
    } else if (c->created_) {
      RunDeactivation(*c);
      // Routines end with the deactivation; activating the object again does not bring them back.
      StopRoutines(c);
    }
  }
}

void World::FinishLoad(SceneObject& root) {
  // Silently attached components still have created_ unset, so this pass runs their creation and
  // activation hooks, parents before children.
  SubtreeActivityChanged(root);
}

void World::Destroy(SceneObject* object) {
  if (!object || object->destroyPending_) return;
  // Marked at once, so component lookups and later Destroy calls see it, while the memory stays
  // until the flush.
  object->destroyPending_ = true;
  destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void World::DiscardUnstarted(SceneObject* object) {
  // Skips the queue and frees at once. Components that were never created get no OnDestroyed.
  if (object) DestroyNow(*object);
}

void World::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  // Scene loads keep or drop whole root trees, so the mark goes on the root.
  object->Root()->persistent_ = true;
}

bool World::IsPersistent(const SceneObject* object) const {
  return object && !object->parent_ && object->persistent_;
}

SceneObject* World::FindByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->Name() != rootName || r->destroyPending_) continue;
    if (slash == std::string_view::npos) return r.get();
    // "/Level/Fan" looks for Fan under the root Level. Several roots may share a name, so a miss
    // goes on to the next one.
    if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void World::LoadScene(std::string name, std::function<void(World&)> build) {
  // A second request before the flush replaces the first.
  pendingScene_ = std::move(build);
  pendingSceneName_ = std::move(name);
  if (inFrame_) return;  // carried out at the end of the frame
  FlushDestroyed();
}

void World::AddSystem(System* system) {
  systems_.push_back(system);
}

void World::RemoveSystem(System* system) {
  std::erase(systems_, system);
}

std::vector<Component*> World::Snapshot() const {
  return components_;
}

void World::LearnUnusedHook(const Component& c, unsigned hook) {
  if (!c.unusedHooks_ || (*c.unusedHooks_ & hook)) return;
  *c.unusedHooks_ |= hook;
  // Makes the cached TakenHooks of each object out of date.
  ++g_hookLearnings;
}

unsigned long long World::HookLearnings() {
  return g_hookLearnings;
}

template <class F>
void World::Walk(HookList& walk, F&& call) {
  // Walks can nest; the lists are compacted when the outermost one ends, so indices stay valid
  // until then.
  ++walking_;
  const size_t count = walk.list.size();  // components added by a hook join the next walk
  // Goes by index because a hook may attach components, and the growing vector would invalidate
  // iterators.
  for (size_t i = 0; i < count; ++i) {
    Component* c = walk.list[i];
    // A hole left by DestroyBatch during a walk.
    if (!c) continue;
    if (*c->unusedHooks_ & walk.hook) {
      walksDirty_ = true;
      continue;
    }
    if (c->started_ && c->IsActiveAndEnabled()) call(*c);
  }
  --walking_;
  if (walking_ == 0 && walksDirty_) CompactWalks();
}

void World::CompactWalks() {
  walksDirty_ = false;
  for (HookList* w : {&physicsSteps_, &frames_, &lateFrames_, &afterRenders_})
    std::erase_if(w->list, [w](Component* c) { return !c || (*c->unusedHooks_ & w->hook); });
}

void World::StartPending() {
  // Components created by an OnStarted start in the same pass, before their first frame.
  while (!toStart_.empty()) {
    std::vector<Component*> batch;
    // Swapping leaves toStart_ free to collect what the hooks of this batch add.
    batch.swap(toStart_);
    for (Component* c : batch) {
      if (c->destroyPending_ || c->started_ || !c->created_) continue;
      if (!c->IsActiveAndEnabled()) continue;  // starts once it is enabled and active
      c->started_ = true;
      Guarded(*c, "OnStarted", [&] { c->OnStarted(); });
    }
  }
}

void World::FixedSteps() {
  // Frame time is saved up and spent in whole steps: with a step of 0.02, a frame of 0.05 runs two
  // and carries 0.01 over, so the next such frame runs three. A stall of 1 second is cut to 0.25,
  // which is twelve steps.
  physicsAccumulator_ = std::min(physicsAccumulator_ + time_.deltaTime, kMaxPhysicsBacklog);
  float frameDelta = time_.deltaTime;
  const double eps = 1e-9;
  // The small margin keeps rounding in the repeated subtraction from putting off a step that is
  // due.
  while (physicsAccumulator_ + eps >= time_.fixedDeltaTime) {
    physicsAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    // Physics hooks read the step length from deltaTime; the frame's own value is put back after
    // the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    Walk(physicsSteps_,
         [](Component& c) { Guarded(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
    for (System* s : systems_) s->FixedStep(time_.fixedDeltaTime);
  }
  time_.deltaTime = frameDelta;
}

void World::Frame(float dt) {
  inFrame_ = true;
  time_.frameCount++;
  time_.unscaledDeltaTime = dt;
  // With a time scale of 0, scaled time stands still and no physics time is added, while OnFrame
  // and unscaled waits go on.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;

  for (System* s : systems_) s->BeginFrame();
  StartPending();
  FixedSteps();
  Walk(frames_, [](Component& c) { Guarded(c, "OnFrame", [&] { c.OnFrame(); }); });
  // Routines resume between OnFrame and OnLateFrame, so late hooks see what both have done.
  RunRoutines();
  Walk(lateFrames_, [](Component& c) { Guarded(c, "OnLateFrame", [&] { c.OnLateFrame(); }); });
  for (System* s : systems_) s->LateFrame();
  for (System* s : systems_) s->Render();
  Walk(afterRenders_,
       [](Component& c) { Guarded(c, "OnAfterRender", [&] { c.OnAfterRender(); }); });
  for (System* s : systems_) s->EndFrame();
  // inFrame_ is still set, so a LoadScene call from a destruction hook or a scene builder is just
  // recorded, and the flush loop picks it up.
  FlushDestroyed();
  inFrame_ = false;
}

void World::SendAppPause(bool paused) {
  // Works on a copy, since a hook that attaches a component changes components_.
  for (Component* c : Snapshot())
    if (c->created_ && c->IsActiveAndEnabled())
      Guarded(*c, "OnAppPause", [&] { c->OnAppPause(paused); });
}

void World::SendAppFocus(bool focused) {
  for (Component* c : Snapshot())
    if (c->created_ && c->IsActiveAndEnabled())
      Guarded(*c, "OnAppFocus", [&] { c->OnAppFocus(focused); });
}

// --- destruction ---------------------------------------------------------------------------

void World::DestroyHooks(Component& c) {
  // A component can be reached twice, by its own Destroy and through its object; the hooks run the
  // first time.
  if (c.destroyHooked_) return;
  c.destroyHooked_ = true;
  c.destroyPending_ = true;
  // A component whose OnCreated never ran gets neither of the closing hooks.
  if (c.created_) {
    RunDeactivation(c);
    Guarded(c, "OnDestroyed", [&] { c.OnDestroyed(); });
  }
  StopRoutines(&c);
}

namespace {
void CollectObjects(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (auto& child : o.Children()) CollectObjects(*child, out);
}
}  // namespace

void World::DestroyHooks(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  CollectObjects(object, subtree);
  // The whole subtree is marked before the first hook, so hooks see their relatives as going away
  // too.
  for (SceneObject* o : subtree) o->destroyPending_ = true;
  for (SceneObject* o : subtree)
    for (auto& c : o->components_) DestroyHooks(*c);
  for (SceneObject* o : subtree)
    for (System* s : systems_) s->OnObjectDestroyed(*o);
}

void World::DestroyBatch(const std::vector<Ref<Component>>& comps,
                         const std::vector<Ref<SceneObject>>& objs) {
  // Every hook of the batch runs before anything is freed, so hooks may still look at one
  // another; the update lists are then compacted once, not once per component.
  for (const Ref<Component>& r : comps)
    if (Component* c = r.Get()) DestroyHooks(*c);
  for (const Ref<SceneObject>& r : objs)
    if (SceneObject* o = r.Get()) DestroyHooks(*o);
  auto hooked = [](Component* c) { return c->destroyHooked_; };
  // These lists do not own their entries, so they are purged before anything is freed.
  std::erase_if(components_, hooked);
  std::erase_if(toStart_, hooked);
  for (HookList* w : {&physicsSteps_, &frames_, &lateFrames_, &afterRenders_}) {
    if (walking_ == 0) {
      std::erase_if(w->list, [&](Component* c) { return c && hooked(c); });
      continue;
    }
    // A walk under way goes by index: leave a hole, closed when the walks end.
    std::replace_if(
        w->list.begin(), w->list.end(), [&](Component* c) { return c && hooked(c); }, nullptr);
    walksDirty_ = true;
  }
  for (const Ref<Component>& r : comps) {
    Component* c = r.Get();
    if (!c) continue;
    // The object may outlive this component, so its cached hook bits must be worked out again.
    c->object_->takenAsOf_ = 0;
    auto& list = c->object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
  }
  for (const Ref<SceneObject>& r : objs) {
    SceneObject* o = r.Get();
    if (!o) continue;  // freed with an ancestor of the same batch
    // Erasing the owning pointer frees the object together with its subtree.
    std::vector<std::unique_ptr<SceneObject>>& from = o->parent_ ? o->parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [o](auto& p) { return p.get() == o; });
    if (it != from.end()) from.erase(it);
  }
}

void World::DestroyNow(SceneObject& object) {
  DestroyBatch({}, {Ref<SceneObject>(&object)});
}

void World::FlushDestroyed() {
  // Destruction hooks may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty() || pendingScene_) {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
      std::vector<Ref<Component>> comps;
      std::vector<Ref<SceneObject>> objs;
      comps.swap(destroyComponents_);
      objs.swap(destroyObjects_);
      DestroyBatch(comps, objs);
    }
    if (pendingScene_) {
      auto build = std::move(pendingScene_);
      // A moved-from std::function has an unspecified state, so it is cleared explicitly. That
      // also lets the builder request another scene, which the outer loop then loads.
      pendingScene_ = nullptr;
      for (auto& r : roots_)
        if (!r->persistent_) Destroy(r.get());
      std::vector<Ref<SceneObject>> objs;
      objs.swap(destroyObjects_);
      // The old scene is gone before the new one is built, so the two do not coexist; persistent
      // roots stay.
      DestroyBatch({}, objs);
      sceneName_ = pendingSceneName_;
      build(*this);
    }
  }
}

// --- routines ------------------------------------------------------------------------------

void World::StartRoutine(Routine routine, Component* owner) {
  Routine::Handle h = routine.Release();
  // An absent routine cannot be started: the caller's step fails, as any misuse of a hook does.
  if (!h) throw std::invalid_argument("StartRoutine needs a routine; this one is absent");
  RoutineEntry e;
  e.handle = h;
  e.owner = owner;
  if (owner) e.ownerToken = owner->Token();
  routines_.push_back(std::move(e));
  // The routine runs at once up to its first wait, not from the next frame on.
  ResumeEntry(routines_.size() - 1);
}

void World::ResumeEntry(size_t index) {
  // Routines can start others while they run, so the outer owner is saved and put back.
  Component* savedOwner = currentOwner_;
  bool savedHas = hasCurrentOwner_;
  currentOwner_ = routines_[index].owner;
  // Set even for a routine without an owner: it tells StopRoutines that a routine is running.
  hasCurrentOwner_ = true;
  // The handle is copied because the resumed code may start routines and make the vector move its
  // entries.
  Routine::Handle h = routines_[index].handle;
  // Cleared first, so a routine that suspends without setting a wait is ready in the next pass.
  h.promise().wait = {};
  h.resume();
  currentOwner_ = savedOwner;
  hasCurrentOwner_ = savedHas;
}

void World::StopRoutines(const Component* owner) {
  for (RoutineEntry& e : routines_)
    if (!e.dead && e.owner == owner) e.dead = true;  // destroyed in the sweep, never mid-run
  // Inside a running routine, destroying handles could free the very frame being executed, so the
  // sweep is left to RunRoutines.
  if (!hasCurrentOwner_) SweepRoutines();
}

void World::SweepRoutines() {
  for (RoutineEntry& e : routines_) {
    if (!e.dead && e.handle.done()) e.dead = true;
    if (e.dead && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  }
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
}

void World::RunRoutines() {
  // Routines started during this pass have already run their first part and wait for the next
  // pass.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.dead || e.handle.done()) continue;
    // The token outlives the owner, so it can tell that the owner is gone without touching freed
    // memory.
    if (e.owner && !(e.ownerToken && e.ownerToken->alive)) {
      e.dead = true;
      continue;
    }
    const WaitState& w = e.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::None:
        ready = true;
        break;
      case WaitKind::NextFrame:
        ready = time_.frameCount > w.frame;
        break;
      case WaitKind::ScaledTime:
        // Five frames of 0.02f add up to slightly less than 0.1; the slack lets a wait of 0.1 end
        // on the fifth.
        ready = time_.time + kTimeSlack >= w.until;
        break;
      case WaitKind::UnscaledTime:
        ready = time_.unscaledTime + kTimeSlack >= w.until;
        break;
      case WaitKind::Until:
        // An empty predicate counts as fulfilled.
        ready = !w.predicate || w.predicate();
        break;
      // This loop does not resume a routine that waits for a child.
      case WaitKind::Child:
        ready = false;
        break;
    }
    if (ready) ResumeEntry(i);
  }
  // Entries are removed after the loop, so its indices hold throughout.
  SweepRoutines();
}

}  // namespace ink
