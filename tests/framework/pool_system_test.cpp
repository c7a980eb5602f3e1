// PoolSystem<T>: idle clones are handed out last-in first-out and topped up on demand.

#include "framework/pool_system.h"

#include <gtest/gtest.h>

#include "engine/data/data_loader.h"
#include "support/world_fixture.h"

namespace ink {
namespace {

class Particle : public Component {
  INK_OBJECT(Particle, Component)
};

}  // namespace

INK_TYPE(Particle, Component) {}

namespace {

class PoolSystemTest : public test::WorldTest {
 protected:
  void SetUp() override {
    // The base set-up must come first, because the world and the database used below belong to it.
    WorldTest::SetUp();
    templ =
        DataLoader::AddTemplateText(R"({"name": "Particle", "components": [{"type": "Particle"}]})",
                                    "Particle", "particle.json", db);
    root = world->CreateObject("Pool");
  }
  Template* templ = nullptr;
  SceneObject* root = nullptr;
};

// The constructor makes its clones at once, inactive and under the given root, and Get activates
// the one it hands out. The child count stays at 10 until the idle clones run out; only the
// eleventh Get adds a clone, under the same root.
TEST_F(PoolSystemTest, HandsOutItsInitialClonesThenMakesNewOnes) {
  PoolSystem<Particle> pool(*templ, 10, root);
  EXPECT_EQ(root->ChildCount(), 10);
  for (auto& c : root->Children()) EXPECT_FALSE(c->ActiveSelf());
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(pool.Get()->Object().ActiveSelf());
  EXPECT_EQ(root->ChildCount(), 10);
  Particle* eleventh = pool.Get();
  EXPECT_EQ(root->ChildCount(), 11);
  EXPECT_EQ(eleventh->Object().Parent(), root);
}

// The argument is the wanted idle total, not an amount to add: 600 after 10 makes 590 more, and 5
// removes nothing.
TEST_F(PoolSystemTest, FillPoolOnlyTopsUp) {
  PoolSystem<Particle> pool(*templ, 10, root);
  pool.FillPool(600);
  EXPECT_EQ(pool.IdleCount(), 600);
  pool.FillPool(5);
  EXPECT_EQ(pool.IdleCount(), 600);
}

TEST_F(PoolSystemTest, ReturnIsLastInFirstOutAndIgnoresARepeat) {
  PoolSystem<Particle> pool(*templ, 0, root);
  Particle* a = pool.Get();
  Particle* b = pool.Get();
  pool.Return(a);
  pool.Return(b);
  // If this repeat were pushed, the idle count would be 3 and two later callers would share one
  // item.
  pool.Return(b);
  EXPECT_EQ(pool.IdleCount(), 2);
  EXPECT_FALSE(b->Object().ActiveSelf());
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
}

TEST_F(PoolSystemTest, ReturningADestroyedItemFailsAndPushesNothing) {
  PoolSystem<Particle> pool(*templ, 0, root);
  Ref<Particle> p = pool.Get();
  world->Destroy(&p->Object());
  // Destruction takes effect only when a frame runs, so without this the item would still be alive
  // when returned.
  Frames(1);
  EXPECT_THROW(pool.Return(p), std::runtime_error);
  EXPECT_EQ(pool.IdleCount(), 0);
}

}  // namespace
}  // namespace ink
