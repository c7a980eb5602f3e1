// The physics layer against bare Box2D on the same heavy world: 1,200 small trigger bodies
// flying through, 20 bodies homing on a point, and a 200-point stroke body falling onto the
// ground, for 1,000 frames of one physics step each. Prints both times and their ratio.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_2d.h"

namespace {

constexpr int kParticles = 1200;
constexpr int kHoming = 20;
constexpr int kStrokePoints = 200;
constexpr int kFrames = 1000;
constexpr float kStep = 0.02f;
constexpr float kStrokeRadius = 0.1f;
constexpr int kWindLayer = 9;
const ink::Vec2 kHome{0, -5};

ink::Vec2 ParticleStart(int i) {
  return {-5.0f + 40.0f * (i % 100) / 100.0f, -3.0f + 0.5f * (i / 100)};
}
ink::Vec2 HomingStart(int i) {
  return {-6.0f + 0.6f * i, 4.0f};
}
ink::Vec2 StrokePoint(int i) {
  return {-5.0f + 0.05f * i, 0.5f * std::sin(0.05f * i)};
}

// --- through our layer ----------------------------------------------------------------------

class Homing : public ink::Component {
 public:
  void OnPhysicsStep() override {
    auto* rb = Object().GetComponent<ink::Rigidbody2D>();
    ink::Vec2 p = rb->Position();
    rb->MovePosition(p + (kHome - p).Normalized() * 2.0f * kStep);
  }
};

class WindCounter : public ink::Component {
 public:
  void OnOverlapBegin2D(ink::Collider2D*) override { ++hits; }
  static inline long hits = 0;
};

ink::SceneObject* Body(ink::World& w, const char* name, ink::Vec2 at, float gravity) {
  ink::SceneObject* o = w.CreateObject(name);
  o->SetPosition(at);
  o->AddComponent<ink::Rigidbody2D>()->SetGravityScale(gravity);
  return o;
}

void BuildOurs(ink::World& w, ink::PhysicsWorld& physics) {
  physics.SetLayersCollide(kWindLayer, kWindLayer, false);
  ink::SceneObject* ground = w.CreateObject("Ground");
  ground->SetPosition({0, -6});
  ground->AddComponent<ink::BoxCollider2D>()->SetSize({40, 1});
  ink::SceneObject* line = Body(w, "Line", {0, 0}, 1);
  auto* edge = line->AddComponent<ink::EdgeCollider2D>();
  edge->SetEdgeRadius(kStrokeRadius);
  std::vector<ink::Vec2> points;
  for (int i = 0; i < kStrokePoints; ++i) {
    points.push_back(StrokePoint(i));
    auto* c = line->AddComponent<ink::CircleCollider2D>();
    c->SetOffset(points.back());
    c->SetRadius(kStrokeRadius);
  }
  edge->SetPoints(points);
  for (int i = 0; i < kHoming; ++i) {
    ink::SceneObject* bee = Body(w, "Bee", HomingStart(i), 0);
    bee->AddComponent<ink::CircleCollider2D>()->SetRadius(0.2f);
    bee->AddComponent<Homing>();
  }
  for (int i = 0; i < kParticles; ++i) {
    ink::SceneObject* p = Body(w, "Wind", ParticleStart(i), 0);
    p->SetLayer(kWindLayer);
    p->GetComponent<ink::Rigidbody2D>()->SetVelocity({-2, 0});
    auto* c = p->AddComponent<ink::CircleCollider2D>();
    c->SetRadius(0.05f);
    c->SetIsTrigger(true);
    p->AddComponent<WindCounter>();
  }
}

void BM_OurLayer(benchmark::State& state) {
  ink::Log::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<ink::World>();
    auto physics = std::make_unique<ink::PhysicsWorld>(*world);
    BuildOurs(*world, *physics);
    WindCounter::hits = 0;
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) world->Frame(kStep);
    state.PauseTiming();
    state.counters["overlaps"] = static_cast<double>(WindCounter::hits);
    physics.reset();
    world.reset();
    state.ResumeTiming();
  }
}

// --- bare Box2D -----------------------------------------------------------------------------

class CountBegins : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override {
    hits += c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  }
  long hits = 0;
};

b2Body* BareBody(b2World& w, ink::Vec2 at, float gravity) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position.Set(at.x, at.y);
  def.gravityScale = gravity;
  return w.CreateBody(&def);
}

void AddCircle(b2Body* b, ink::Vec2 at, float r, bool sensor, uint16 category, uint16 mask) {
  b2CircleShape s;
  s.m_p.Set(at.x, at.y);
  s.m_radius = r;
  b2FixtureDef fd;
  fd.shape = &s;
  fd.density = 1;
  fd.friction = 0.4f;
  fd.isSensor = sensor;
  fd.filter.categoryBits = category;
  fd.filter.maskBits = mask;
  b->CreateFixture(&fd);
}

b2Body* BareStroke(b2World& w) {
  b2Body* line = BareBody(w, {0, 0}, 1);
  for (int i = 0; i + 1 < kStrokePoints; ++i) {
    ink::Vec2 a = StrokePoint(i), b = StrokePoint(i + 1);
    ink::Vec2 d = (b - a).Normalized();
    ink::Vec2 s{-d.y * kStrokeRadius, d.x * kStrokeRadius};
    b2Vec2 v[4] = {{a.x - s.x, a.y - s.y},
                   {b.x - s.x, b.y - s.y},
                   {b.x + s.x, b.y + s.y},
                   {a.x + s.x, a.y + s.y}};
    b2PolygonShape box;
    box.Set(v, 4);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 1;
    fd.friction = 0.4f;
    line->CreateFixture(&fd);
  }
  // The edge's round caps, then the stroke's own circle per point, as our layer builds them.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < kStrokePoints; ++i)
      AddCircle(line, StrokePoint(i), kStrokeRadius, false, 1, 0xFFFF);
  b2MassData md;
  line->GetMassData(&md);
  float cc = b2Dot(md.center, md.center);
  md.I = (md.I - md.mass * cc) / md.mass + cc;  // mass 1, same spread
  md.mass = 1;
  line->SetMassData(&md);
  return line;
}

void BM_BareBox2D(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    CountBegins listener;
    world->SetContactListener(&listener);
    b2BodyDef gdef;
    gdef.position.Set(0, -6);
    b2PolygonShape gshape;
    gshape.SetAsBox(20, 0.5f);
    world->CreateBody(&gdef)->CreateFixture(&gshape, 0);
    BareStroke(*world);
    std::vector<b2Body*> homing;
    for (int i = 0; i < kHoming; ++i) {
      homing.push_back(BareBody(*world, HomingStart(i), 0));
      AddCircle(homing.back(), {0, 0}, 0.2f, false, 1, 0xFFFF);
    }
    for (int i = 0; i < kParticles; ++i) {
      b2Body* p = BareBody(*world, ParticleStart(i), 0);
      p->SetLinearVelocity({-2, 0});
      AddCircle(p, {0, 0}, 0.05f, true, 2, 0xFFFF & ~2);
    }
    std::vector<b2Vec2> saved(kHoming);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) {
      for (int i = 0; i < kHoming; ++i) {
        b2Body* b = homing[i];
        b2Vec2 d = b2Vec2(kHome.x, kHome.y) - b->GetPosition();
        d.Normalize();
        saved[i] = b->GetLinearVelocity();
        b->SetLinearVelocity(2.0f * d);
      }
      world->Step(kStep, 8, 3);
      for (int i = 0; i < kHoming; ++i) homing[i]->SetLinearVelocity(saved[i]);
    }
    state.PauseTiming();
    state.counters["overlaps"] = static_cast<double>(listener.hits);
    world.reset();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_OurLayer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareBox2D)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// Prints as usual and keeps each benchmark's time per iteration (the median when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[name] = r.GetAdjustedRealTime();
      else if (r.run_type == Run::RT_Iteration)
        singles[name] = r.GetAdjustedRealTime();
    }
  }
  double Time(const std::string& name) const {
    if (auto it = medians.find(name); it != medians.end()) return it->second;
    auto it = singles.find(name);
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
  double ours = reporter.Time("BM_OurLayer"), bare = reporter.Time("BM_BareBox2D");
  if (ours > 0 && bare > 0)
    std::printf("ours %.1f ms, bare Box2D %.1f ms per 1,000 frames: ratio %.3f (limit 1.5)\n", ours,
                bare, ours / bare);
  benchmark::Shutdown();
  return 0;
}
