// The physics layer against bare Box2D on the standard heavy scene: a 10 x 18 m area with walls,
// a 200-point arch stroke body of circles and thin boxes, 20 bees homing on a point under the
// arch, and N trigger particles (radius 0.05, columns of 20) flying +x at 2 m/s and respawning
// every 3 s; each time a particle begins to overlap a body, that body gets an impulse of 0.4 in
// +x. One iteration is one fixed step of 0.02 s; both cases report the body-level overlap
// begins of their timed steps, which must agree. After the runs the ratios are printed.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

// Builds one scene twice from the same Layout, once directly in Box2D (BareScene) and once from
// the engine's components (OurScene), and times their Step methods with the same numbers of
// particles. Each scene owns a Layout, whose ages Respawn advances step by step. Both count
// overlaps per particle and body, so a body made of many shapes is entered once, when its count
// leaves zero. RatioReporter stores the times by benchmark name during the run, and main pairs
// them up afterwards, so its names and particle counts must match the registered ones.
constexpr float kDt = 0.02f;
constexpr float kW = 10.0f, kH = 18.0f;  // the play area, metres
constexpr float kGroundTop = 0.5f;
constexpr float kParticleR = 0.05f, kParticleV = 2.0f, kFlight = 3.0f, kImpulse = 0.4f;
constexpr int kPerColumn = 20;
constexpr float kColumnSpacing = 0.05f;
constexpr int kBees = 20;
constexpr float kBeeR = 0.2f, kBeeV = 2.0f;
constexpr int kStrokePoints = 200;
constexpr float kStrokeR = 0.1f, kStrokeHalfThick = 0.025f;
constexpr float kFriction = 0.6f;
// Steps run before timing starts, one simulated second at kDt; their overlap begins are left out
// of the reported total.
constexpr int kWarmUp = 50;
constexpr int kSteps = 1000;
const b2Vec2 kTarget(5.0f, 0.9f);  // under the arch: the bees press on the stroke

/// The scene's layout, shared by both builds.
struct Layout {
  // Centre and half extents, the form SetAsBox takes; the engine's box collider is given the
  // doubled values.
  struct Box {
    float cx, cy, hx, hy;
  };
  std::vector<Box> walls;
  std::vector<b2Vec2> stroke;
  std::vector<b2Vec2> bees;
  std::vector<b2Vec2> start;  // particles' respawn points
  std::vector<float> age;     // particles' starting ages

  explicit Layout(int particles) {
    // In order: ground, left, right, ceiling and a strip under the ground. The inner faces lie on
    // the edges of the play area, so the left wall spans x from -0.2 to 0, and the extra 0.2 in
    // the half extents closes the corners.
    walls = {{kW / 2, kGroundTop / 2, kW / 2, kGroundTop / 2},
             {-0.1f, kH / 2, 0.1f, kH / 2 + 0.2f},
             {kW + 0.1f, kH / 2, 0.1f, kH / 2 + 0.2f},
             {kW / 2, kH + 0.1f, kW / 2 + 0.2f, 0.1f},
             {kW / 2, -0.1f, kW / 2 + 0.2f, 0.1f}};
    // Dividing by kStrokePoints - 1 puts the last point exactly at t = 1. The arch runs from x 1.5
    // to 8.5, its ends one circle radius above the ground and its middle near y 1.4. Neighbours
    // are about 0.035 apart in x, so the circles overlap heavily.
    for (int i = 0; i < kStrokePoints; ++i) {
      float t = float(i) / (kStrokePoints - 1);
      stroke.emplace_back(1.5f + 7.0f * t,
                          kGroundTop + kStrokeR + 0.8f * std::sin(3.14159265f * t));
    }
    // Rows of five: bee 7 has column 2 and row 1, so it starts at (5, 15).
    for (int i = 0; i < kBees; ++i)
      bees.emplace_back(1.0f + 2.0f * (i % 5), 14.0f + 1.0f * (i / 5));
    // Whole columns only: 50 particles would give 2 columns and 40 particles. With 0 particles the
    // loop is skipped, so nothing is divided by zero.
    int columns = particles / kPerColumn;
    for (int c = 0; c < columns; ++c) {
      // The multipliers 7 and 13 scatter start and age over the columns instead of letting them
      // rise with height. Neither shares a factor with 15, 60 or 240 columns, so each column there
      // gets its own offset. With 15 columns, column 1 has x0 = 0.5 + 3 * 7 / 15 = 1.9 and age 3 *
      // 13 / 15 = 2.6. A flight covers 6 m from below x 3.5, so it ends before the right wall at
      // 10.
      float x0 = 0.5f + 3.0f * float((c * 7) % columns) / columns;
      float y0 = 0.55f + 16.4f * float(c) / columns;
      float a0 = kFlight * float((c * 13) % columns) / columns;
      for (int j = 0; j < kPerColumn; ++j) {
        start.emplace_back(x0, y0 + kColumnSpacing * j);
        // A column shares one age, so its particles fly and respawn together.
        age.push_back(a0);
      }
    }
  }
  /// A segment's thin box: half length, centre and angle.
  static void Segment(b2Vec2 a, b2Vec2 b, float& half, b2Vec2& centre, float& angle) {
    b2Vec2 d = b - a;
    half = 0.5f * d.Length();
    centre = 0.5f * (a + b);
    // The angle is in radians, as both builds need it. A segment from (0, 0) to (2, 0) gives half
    // 1, centre (1, 0) and angle 0.
    angle = std::atan2(d.y, d.x);
  }
};

/// Ages particle i by one step; true, with where it starts again, when its flight is over.
bool Respawn(Layout& layout, int i, b2Vec2& at) {
  layout.age[i] += kDt;
  if (layout.age[i] < kFlight) return false;
  // The overshoot is kept, not reset to zero, so the period does not drift: an age of 3.01 becomes
  // 0.01 and the particle restarts 0.02 m past its start point.
  layout.age[i] -= kFlight;
  at.Set(layout.start[i].x + kParticleV * layout.age[i], layout.start[i].y);
  return true;
}

// --- bare Box2D -----------------------------------------------------------------------------

enum : uint16 { WALL = 1, STROKE = 2, BEE = 4, PARTICLE = 8 };

// Bodies carry a pointer to their Tag as user data, so a Tag must stay at its address as long as
// its body is in use.
struct Tag {
  int id;  // 0 the stroke, 1..20 the bees, 1000 + i particle i, -1 static
};

/// Counts fixture-pair overlaps per (particle, body) and keeps the body-level begins of a step.
struct Listener : b2ContactListener {
  // Width of a row in the overlap table: the stroke at column 0, then the bees at 1 to 20.
  // Particle 2 with bee 3 uses entry 2 * 21 + 3 = 45.
  int others = 1 + kBees;
  // Must hold one zeroed row per particle before the first step, because the callbacks index it
  // without a bounds check.
  std::vector<int> overlap;
  std::vector<std::pair<int, int>> enters;
  bool Resolve(b2Contact* c, int& p, int& o) {
    b2Fixture* a = c->GetFixtureA();
    b2Fixture* b = c->GetFixtureB();
    // A contact between two solid fixtures involves no particle and is not counted.
    if (!a->IsSensor() && !b->IsSensor()) return false;
    int ia = reinterpret_cast<Tag*>(a->GetBody()->GetUserData().pointer)->id;
    int ib = reinterpret_cast<Tag*>(b->GetBody()->GetUserData().pointer)->id;
    // Box2D may report the pair in either order, so the particle is found by its id of 1000 or
    // more.
    if (ia >= 1000) {
      p = ia - 1000;
      o = ib;
    } else {
      p = ib - 1000;
      o = ia;
    }
    // A pair without a particle leaves p negative, and a static body has o = -1; both are turned
    // down before they can be used as an index.
    return p >= 0 && o >= 0 && o < others;
  }
  void BeginContact(b2Contact* c) override {
    int p, o;
    // The stroke has many fixtures, so a particle can touch a circle and a box at once: the count
    // goes 0, 1, 2 and only the first contact is recorded as an enter.
    if (Resolve(c, p, o) && overlap[p * others + o]++ == 0) enters.emplace_back(p, o);
  }
  void EndContact(b2Contact* c) override {
    int p, o;
    // The body can be entered again only after each of its overlapping fixtures has ended and the
    // count is back at 0.
    if (Resolve(c, p, o)) --overlap[p * others + o];
  }
};

class BareScene {
 public:
  explicit BareScene(int particles) : layout_(particles), world_(b2Vec2(0.0f, -9.81f)) {
    for (const Layout::Box& w : layout_.walls) Wall(w);
    BuildStroke();
    for (int i = 0; i < kBees; ++i) BuildBee(i);
    // Sized once before any particle is built: growing the vector later would move the tags and
    // leave the bodies' user data dangling.
    tags_.resize(layout_.start.size());
    for (size_t i = 0; i < layout_.start.size(); ++i) BuildParticle(static_cast<int>(i));
    listener_.overlap.assign(layout_.start.size() * listener_.others, 0);
    world_.SetContactListener(&listener_);
  }

  /// One step; returns its body-level overlap begins.
  long Step() {
    for (b2Body* b : bees_) {
      b2Vec2 d = kTarget - b->GetPosition();
      float len = d.Length();
      // Scales the offset to the fixed speed kBeeV: 4 m away, the factor is 2 / 4. Within 1 cm the
      // bee stops, which also avoids dividing by a zero length.
      b->SetLinearVelocity(len > 0.01f ? (kBeeV / len) * d : b2Vec2(0, 0));
    }
    world_.Step(kDt, 8, 3);
    // The contact callbacks run inside world_.Step, so they only queue pairs and the impulses
    // follow once it has returned. Index 0 is the stroke; a bee's index is one more than its place
    // in bees_.
    for (auto& e : listener_.enters) {
      b2Body* other = e.second == 0 ? stroke_ : bees_[e.second - 1];
      other->ApplyLinearImpulseToCenter(b2Vec2(kImpulse, 0.0f), true);
    }
    long enters = static_cast<long>(listener_.enters.size());
    // Emptied each step, or old enters would be counted and pushed again.
    listener_.enters.clear();
    for (size_t i = 0; i < parts_.size(); ++i) {
      b2Vec2 at;
      // Box2D refuses SetTransform while the world is stepping, so the move waits until here. The
      // velocity is untouched and the particle flies on at the same speed.
      if (Respawn(layout_, static_cast<int>(i), at)) parts_[i]->SetTransform(at, 0.0f);
    }
    return enters;
  }

 private:
  void Wall(const Layout::Box& w) {
    b2BodyDef bd;
    bd.position.Set(w.cx, w.cy);
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&staticTag_);
    b2PolygonShape s;
    s.SetAsBox(w.hx, w.hy);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.friction = kFriction;
    fd.filter.categoryBits = WALL;
    // Box2D lets two fixtures meet only when each one's mask contains the other's category, so a
    // change here needs its counterpart in the other bodies' masks.
    fd.filter.maskBits = STROKE | BEE;
    world_.CreateBody(&bd)->CreateFixture(&fd);
  }
  void BuildStroke() {
    b2BodyDef sbd;
    sbd.type = b2_dynamicBody;
    sbd.userData.pointer = reinterpret_cast<uintptr_t>(&strokeTag_);
    stroke_ = world_.CreateBody(&sbd);
    b2FixtureDef sfd;
    sfd.density = 1.0f;
    sfd.friction = kFriction;
    sfd.filter.categoryBits = STROKE;
    sfd.filter.maskBits = WALL | BEE | PARTICLE;
    // The body stays at the origin, so the layout's world coordinates serve directly as local
    // shape coordinates.
    const std::vector<b2Vec2>& pts = layout_.stroke;
    for (size_t i = 0; i < pts.size(); ++i) {
      b2CircleShape c;
      c.m_radius = kStrokeR;
      c.m_p = pts[i];
      sfd.shape = &c;
      stroke_->CreateFixture(&sfd);
      // The last point has no successor, so 200 circles are joined by 199 boxes, all on one body.
      if (i + 1 < pts.size()) {
        float half, angle;
        b2Vec2 centre;
        Layout::Segment(pts[i], pts[i + 1], half, centre, angle);
        b2PolygonShape box;
        box.SetAsBox(half, kStrokeHalfThick, centre, angle);
        // CreateFixture clones the shape, so the local shapes and the shared definition can be
        // reused on the next pass.
        sfd.shape = &box;
        stroke_->CreateFixture(&sfd);
      }
    }
  }
  void BuildBee(int i) {
    beeTags_[i].id = 1 + i;
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.gravityScale = 0.0f;
    bd.fixedRotation = true;
    bd.position = layout_.bees[i];
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&beeTags_[i]);
    b2Body* b = world_.CreateBody(&bd);
    b2CircleShape c;
    c.m_radius = kBeeR;
    b2FixtureDef fd;
    fd.shape = &c;
    fd.density = 1.0f;
    fd.friction = kFriction;
    fd.filter.categoryBits = BEE;
    fd.filter.maskBits = WALL | STROKE | BEE | PARTICLE;
    b->CreateFixture(&fd);
    bees_.push_back(b);
  }
  void BuildParticle(int i) {
    tags_[i].id = 1000 + i;
    b2BodyDef bd;
    // Kinematic bodies keep their set velocity and ignore gravity and impulses, so a particle's x
    // follows from its age alone.
    bd.type = b2_kinematicBody;
    // Starts part way through its flight, as far along as its starting age says.
    bd.position.Set(layout_.start[i].x + kParticleV * layout_.age[i], layout_.start[i].y);
    bd.linearVelocity.Set(kParticleV, 0.0f);
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&tags_[i]);
    b2Body* b = world_.CreateBody(&bd);
    b2CircleShape s;
    s.m_radius = kParticleR;
    b2FixtureDef fd;
    fd.shape = &s;
    fd.isSensor = true;
    fd.filter.categoryBits = PARTICLE;
    fd.filter.maskBits = STROKE | BEE;
    b->CreateFixture(&fd);
    parts_.push_back(b);
  }

  Layout layout_;
  b2World world_;
  Listener listener_;
  Tag staticTag_{-1}, strokeTag_{0};
  Tag beeTags_[kBees];
  std::vector<Tag> tags_;
  // The world owns the bodies; these pointers are only for access and are not deleted here.
  b2Body* stroke_ = nullptr;
  std::vector<b2Body*> bees_;
  std::vector<b2Body*> parts_;
};

void BM_BareBox2D(benchmark::State& state) {
  BareScene scene(static_cast<int>(state.range(0)));
  for (int s = 0; s < kWarmUp; ++s) scene.Step();
  // Counts timed steps only, for comparison with the other build's counter.
  long enters = 0;
  for (auto _ : state) enters += scene.Step();
  state.counters["body_enters"] = static_cast<double>(enters);
}

// --- through our layer ----------------------------------------------------------------------

enum Layer { kWallLayer = 1, kStrokeLayer = 2, kBeeLayer = 3, kParticleLayer = 4 };

/// A bee: steers at the target before each step.
class Homing : public ink::Component {
 public:
  void OnPhysicsStep() override {
    // Looked up on the first step and kept, so later steps skip the component search.
    if (!rb) rb = Object().GetComponent<ink::Rigidbody2D>();
    ink::Vec2 d = ink::Vec2{kTarget.x, kTarget.y} - rb->Position();
    float len = d.Length();
    rb->SetVelocity(len > 0.01f ? d * (kBeeV / len) : ink::Vec2{});
  }
  ink::Rigidbody2D* rb = nullptr;
};

/// A particle: counts its overlaps per body and pushes a body when the first one begins.
class Particle : public ink::Component {
 public:
  void OnOverlapBegin2D(ink::Collider2D* other) override {
    ink::Rigidbody2D* body = other->AttachedRigidbody();
    if (!body) return;
    // The same rule as the bare listener's table: a second collider of the same body raises the
    // count without another push or enter.
    if (Count(body)++ == 0) {
      body->AddForce({kImpulse, 0}, ink::ForceMode2D::Impulse);
      ++enters;
    }
  }
  void OnOverlapEnd2D(ink::Collider2D* other) override {
    if (ink::Rigidbody2D* body = other->AttachedRigidbody()) --Count(body);
  }
  // Shared by all particles and only ever growing during a run, so OurScene::Step reports the
  // difference across a frame.
  static inline long enters = 0;

 private:
  int& Count(ink::Rigidbody2D* body) {
    for (auto& [b, n] : overlaps_)
      if (b == body) return n;
    // An unknown body gets an entry at 0, which the caller then changes through the reference.
    // Entries stay after the overlap ends and are reused, so the list is no longer than the number
    // of bodies met. The reference must be used before the next insertion, which may move the
    // entries.
    return overlaps_.emplace_back(body, 0).second;
  }
  std::vector<std::pair<ink::Rigidbody2D*, int>> overlaps_;
};

/// Takes every particle whose flight is over back to its start before the step.
class Respawner : public ink::Component {
 public:
  void OnPhysicsStep() override {
    for (size_t i = 0; i < particles.size(); ++i) {
      b2Vec2 at;
      if (Respawn(*layout, static_cast<int>(i), at)) particles[i]->SetPosition({at.x, at.y});
    }
  }
  Layout* layout = nullptr;
  // Entry i must be the object that layout->age[i] and layout->start[i] describe.
  std::vector<ink::SceneObject*> particles;
};

// Bare Box2D derives mass from density and shape, so automatic mass is switched on here to
// correspond.
ink::Rigidbody2D* Body(ink::SceneObject* o, ink::RigidbodyType2D type) {
  auto* rb = o->AddComponent<ink::Rigidbody2D>();
  rb->SetBodyType(type);
  rb->SetUseAutoMass(true);
  return rb;
}

// Used for the colliders that press on each other; the particles' triggers skip it, as friction
// plays no part in an overlap.
template <class C>
C* Solid(ink::SceneObject* o) {
  auto* c = o->AddComponent<C>();
  c->OwnMaterial().friction = kFriction;
  return c;
}

class OurScene {
 public:
  explicit OurScene(int particles) : layout_(particles), physics_(world_) {
    ink::Log::SetEcho(false);
    physics_.SetLayersCollide(kWallLayer, kWallLayer, false);
    physics_.SetLayersCollide(kWallLayer, kParticleLayer, false);
    physics_.SetLayersCollide(kStrokeLayer, kStrokeLayer, false);
    physics_.SetLayersCollide(kParticleLayer, kParticleLayer, false);
    for (const Layout::Box& w : layout_.walls) {
      ink::SceneObject* o = world_.CreateObject("Wall");
      o->SetLayer(kWallLayer);
      o->SetPosition({w.cx, w.cy});
      Solid<ink::BoxCollider2D>(o)->SetSize({2 * w.hx, 2 * w.hy});
    }
    BuildStroke();
    for (const b2Vec2& at : layout_.bees) BuildBee(at);
    auto* respawner = world_.CreateObject("Respawner")->AddComponent<Respawner>();
    respawner->layout = &layout_;
    for (size_t i = 0; i < layout_.start.size(); ++i) {
      ink::SceneObject* o = world_.CreateObject("Particle");
      o->SetLayer(kParticleLayer);
      o->SetPosition({layout_.start[i].x + kParticleV * layout_.age[i], layout_.start[i].y});
      // As the game's wind particles: their triggers may meet static and kinematic bodies too
      // (the layers keep them off the walls here, as the bare scene's masks do).
      ink::Rigidbody2D* rb = Body(o, ink::RigidbodyType2D::Kinematic);
      rb->SetUseFullKinematicContacts(true);
      rb->SetVelocity({kParticleV, 0});
      auto* c = o->AddComponent<ink::CircleCollider2D>();
      c->SetRadius(kParticleR);
      c->SetIsTrigger(true);
      o->AddComponent<Particle>();
      respawner->particles.push_back(o);
    }
    Particle::enters = 0;
  }

  /// One frame of exactly one fixed step; returns its body-level overlap begins.
  long Step() {
    long before = Particle::enters;
    world_.Frame(kDt);
    return Particle::enters - before;
  }

 private:
  void BuildStroke() {
    ink::SceneObject* o = world_.CreateObject("Stroke");
    o->SetLayer(kStrokeLayer);
    Body(o, ink::RigidbodyType2D::Dynamic);
    const std::vector<b2Vec2>& pts = layout_.stroke;
    for (size_t i = 0; i < pts.size(); ++i) {
      auto* c = Solid<ink::CircleCollider2D>(o);
      c->SetRadius(kStrokeR);
      c->SetOffset({pts[i].x, pts[i].y});
      if (i + 1 == pts.size()) continue;
      float half, angle;
      b2Vec2 centre;
      Layout::Segment(pts[i], pts[i + 1], half, centre, angle);
      // Half-length and half-thickness vectors turned by the segment's angle; their sums around
      // the centre give the corners SetAsBox makes in the bare scene. For a level segment they are
      // (half, 0) and (0, 0.025).
      ink::Vec2 along{std::cos(angle) * half, std::sin(angle) * half};
      ink::Vec2 across{-std::sin(angle) * kStrokeHalfThick, std::cos(angle) * kStrokeHalfThick};
      ink::Vec2 m{centre.x, centre.y};
      Solid<ink::PolygonCollider2D>(o)->SetPoints(
          {m - along - across, m + along - across, m + along + across, m - along + across});
    }
  }
  void BuildBee(b2Vec2 at) {
    ink::SceneObject* o = world_.CreateObject("Bee");
    o->SetLayer(kBeeLayer);
    o->SetPosition({at.x, at.y});
    ink::Rigidbody2D* rb = Body(o, ink::RigidbodyType2D::Dynamic);
    rb->SetGravityScale(0);
    rb->SetFreezeRotation(true);
    Solid<ink::CircleCollider2D>(o)->SetRadius(kBeeR);
    o->AddComponent<Homing>();
  }

  // Declared first and so destroyed last: the respawner holds a pointer to it, and physics_, built
  // on world_, goes before world_ does.
  Layout layout_;
  ink::World world_;
  ink::PhysicsWorld physics_;
};

void BM_OurLayer(benchmark::State& state) {
  OurScene scene(static_cast<int>(state.range(0)));
  for (int s = 0; s < kWarmUp; ++s) scene.Step();
  long enters = 0;
  for (auto _ : state) enters += scene.Step();
  state.counters["body_enters"] = static_cast<double>(enters);
}

void Particles(benchmark::internal::Benchmark* b) {
  b->ArgName("particles")->Arg(0)->Arg(300)->Arg(1200)->Arg(4800);
  // A fixed count makes both builds time the same 1000 steps, 20 simulated seconds. Left to
  // choose, the library could pick a different count for each, and body_enters could not be
  // compared.
  b->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_OurLayer)->Apply(Particles);
BENCHMARK(BM_BareBox2D)->Apply(Particles);

/// Prints as usual and keeps each run's CPU time per step (the median when repeated): the
/// scene runs on one thread, and CPU time stays fair on a busy machine.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The base class still prints the usual table.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Built from function and arguments only, as in BM_OurLayer/particles:300, because the full
      // benchmark name also carries the iteration count.
      std::string name = r.run_name.function_name + "/" + r.run_name.args;
      // Other aggregates, such as the mean and the deviation, are passed over. Repeated single
      // runs overwrite each other, so without a median the last one counts.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[name] = r.GetAdjustedCPUTime();
      else if (r.run_type == Run::RT_Iteration)
        singles[name] = r.GetAdjustedCPUTime();
    }
  }
  double Time(const std::string& name) const {
    if (auto it = medians.find(name); it != medians.end()) return it->second;
    auto it = singles.find(name);
    // Zero stands for a benchmark that did not run, for example one filtered out on the command
    // line.
    return it != singles.end() ? it->second : 0.0;
  }

 private:
  std::map<std::string, double> medians, singles;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int n : {0, 300, 1200, 4800}) {
    std::string args = "particles:" + std::to_string(n);
    double ours = reporter.Time("BM_OurLayer/" + args),
           bare = reporter.Time("BM_BareBox2D/" + args);
    if (ours > 0 && bare > 0)
      std::printf("%5d particles: ours %.3f ms, bare Box2D %.3f ms of CPU per step: ratio %.3f\n",
                  n, ours / 1000, bare / 1000, ours / bare);
  }
  benchmark::Shutdown();
  return 0;
}
