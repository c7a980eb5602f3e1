// Fans and wind: the shared pool topped up to what one fan has in flight, the burst's column,
// the push a particle gives, and the return of every particle 3 s after its launch.

#include "game/fan_mb.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/pool_system.h"
#include "game/wind_mb.h"
#include "gameplay_fixture.h"

namespace ink {
namespace {

class FanTest : public test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    LoadTemplateFile("wind", "templates/wind.json");
    BuildScene();  // the level controller makes the pool of 10 at its start
    physics->SetGravity({0, 0});
    poolRoot = world->FindByPath("/Wind Pool");
    ASSERT_NE(poolRoot, nullptr);
    ASSERT_EQ(game->windPool->IdleCount(), 10);
  }
  FanMB* Fan(Vec2 at, float rotation = 0) {
    SceneObject* o = world->CreateObject("Fan");
    o->SetPosition(at);
    o->SetRotation(rotation);
    auto* fan = o->AddComponent<FanMB>();
    Frames(1);  // started: pool topped up
    return fan;
  }
  /// The particles out of the pool, active or spent.
  std::vector<WindMB*> Lent() const {
    std::vector<WindMB*> out;
    for (WindMB* w : poolRoot->GetComponentsInChildren<WindMB>(true))
      if (w->Object().ActiveSelf()) out.push_back(w);
    return out;
  }
  SceneObject* poolRoot = nullptr;
};

TEST_F(FanTest, StartingTopsThePoolUpTo600AndASecondFanAddsNone) {
  Fan({0, 0});
  EXPECT_EQ(game->windPool->IdleCount(), 600);
  Fan({1, 0});
  EXPECT_EQ(game->windPool->IdleCount(), 600);
  EXPECT_EQ(poolRoot->ChildCount(), 600);
}

TEST_F(FanTest, OneBurstIsAVerticalColumnFlyingLeftAtSpeed2) {
  FanMB* fan = Fan({1, 2});
  fan->StartFan();
  std::vector<WindMB*> lent = Lent();
  ASSERT_EQ(lent.size(), 20u);
  std::vector<float> heights;
  for (WindMB* w : lent) {
    EXPECT_FLOAT_EQ(w->Object().Position().x, 1.0f);
    heights.push_back(w->Object().Position().y - 2.0f);
    Vec2 v = w->rb->Velocity();
    EXPECT_NEAR(v.x, -2.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_EQ(w->Object().Name().rfind("Wind ", 0), 0u);
  }
  std::sort(heights.begin(), heights.end());
  for (int i = 0; i < 20; ++i) EXPECT_NEAR(heights[i], -0.5f + 0.05f * i, 1e-5f);
}

TEST_F(FanTest, ARotatedFanKeepsItsColumnVerticalAndBlowsAlongItsOwnLeft) {
  FanMB* fan = Fan({0, 0}, 90);
  fan->StartFan();
  for (WindMB* w : Lent()) {
    EXPECT_NEAR(w->Object().Position().x, 0.0f, 1e-5f);
    Vec2 v = w->rb->Velocity();  // its right is +y, so it blows towards -y
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, -2.0f, 1e-5f);
  }
}

TEST_F(FanTest, BurstsComeEvery100MsAndParticlesGoBack3SecondsAfterLaunch) {
  FanMB* fan = Fan({2, 0});
  fan->StartFan();
  Frames(6);  // 100 ms: the second burst
  EXPECT_EQ(Lent().size(), 40u);
  Frames(175);  // a little past 3 s after the first burst
  int lent = static_cast<int>(Lent().size());
  EXPECT_GE(lent, 580);
  EXPECT_LE(lent, 620);
  world->Destroy(&fan->Object());
  Frames(200);  // no more bursts; everything in flight comes back
  EXPECT_EQ(Lent().size(), 0u);
  EXPECT_EQ(game->windPool->IdleCount(), poolRoot->ChildCount());
}

struct PushCase {
  const char* name;
  const char* tag;
  bool pushed;
};

void PrintTo(const PushCase& c, std::ostream* os) {
  *os << c.name;
}

class WindPushTest : public FanTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(WindPushTest, ParticleEnteringATaggedBodyPushesItAndVanishes) {
  const PushCase& c = GetParam();
  SceneObject* target = world->CreateObject("Target");
  target->SetTag(c.tag);
  target->SetPosition({-1, 0});
  auto* body = target->AddComponent<Rigidbody2D>();
  body->SetMass(1);
  body->SetGravityScale(0);
  target->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  FanMB* fan = Fan({1, 0});
  int idle = game->windPool->IdleCount();
  fan->StartFan();
  world->Destroy(&fan->Object());                     // one burst is enough
  Frames(90);                                         // 1.5 s: the column has reached the target
  EXPECT_EQ(game->windPool->IdleCount(), idle - 20);  // spent or not, none is back yet
  int spent = 0;
  for (WindMB* w : poolRoot->GetComponentsInChildren<WindMB>(true))
    if (!w->Object().ActiveSelf() && w->rb->Velocity().x < 0) ++spent;
  if (c.pushed) {
    // Each particle that entered gave an impulse of 0.4 along its flight (-x) to a mass of 1.
    EXPECT_GT(spent, 0);
    EXPECT_NEAR(body->Velocity().x, -0.4f * spent, 0.05f);
  } else {
    EXPECT_FLOAT_EQ(body->Velocity().x, 0.0f);
  }
  Frames(95);  // past 3 s after the launch: every particle is back
  EXPECT_EQ(game->windPool->IdleCount(), idle);
}

INSTANTIATE_TEST_SUITE_P(Table, WindPushTest,
                         ::testing::Values(PushCase{"Enemy", "Enemy", true},
                                           PushCase{"Player", "Player", true},
                                           PushCase{"Line", "Line", true},
                                           PushCase{"Untagged", "Untagged", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FanTest, AParticleDestroyedInFlightIsReportedWhenItsTimeIsUp) {
  FanMB* fan = Fan({2, 0});
  fan->StartFan();
  world->Destroy(&fan->Object());
  world->Destroy(&Lent()[0]->Object());
  Frames(190);
  EXPECT_TRUE(
      log.Has(LogLevel::Error, "WindMB was destroyed before it could be returned to the pool."));
}

}  // namespace
}  // namespace ink
