// Bees: the assignment of characters, arcs and delays by registration order, the arc's timing,
// and the knock-back that turns the arc into homing.

#include "game/bee_move.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/bee_hive.h"
#include "game/game_player_skin.h"
#include "game/viewport_clamp.h"
#include "gameplay_fixture.h"

namespace ink {
namespace {

// The three vectors are indexed by bee without a bounds check, so each needs at least as many
// entries as there are bees. Values in character are indices into the characters in order of
// creation.
struct AssignmentCase {
  const char* name;
  int bees;
  int characters;
  std::vector<int> character;   // per bee
  std::vector<float> arcWidth;  // before halving
  std::vector<int> delay;
};

void PrintTo(const AssignmentCase& c, std::ostream* os) {
  *os << c.name;
}

class BeeTest : public test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    BuildScene(/*play=*/false);
    // Bees turn dynamic when they take off; without gravity their movement comes from their own
    // steering and from contacts.
    physics->SetGravity({0, 0});
  }
  /// A character the bees can aim at: registered by hand, its own start held back (its skin
  /// is not what these tests are about).
  SceneObject* Character(Vec2 at) {
    SceneObject* o = world->CreateObject("Character");
    o->SetTag("Player");
    o->SetPosition(at);
    auto* skin = o->AddComponent<GamePlayerSkin>();
    skin->SetEnabled(false);
    // Together with the Player tag this collider knocks a bee back on contact, so a test that
    // needs the bee to reach the centre has to switch it off.
    o->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    game->players.push_back(skin);
    return o;
  }
  /// Bees under one inactive group, activated together as a hive does.
  std::vector<BeeMove*> Bees(const std::vector<Vec2>& at, bool activate = true) {
    group = world->CreateObject("Bees");
    // Has to come before the bees are added. Under an inactive parent they do not wake one by one,
    // so body, collider and the rigidbody2d link are in place before any bee runs, and the whole
    // group is registered before the first one works out its share.
    group->SetActive(false);
    std::vector<BeeMove*> out;
    for (Vec2 p : at) {
      SceneObject* o = world->CreateObject("Bee", group);
      o->SetTag("Enemy");
      o->SetLayer(11);
      o->SetPosition(p);
      auto* body = o->AddComponent<Rigidbody2D>();
      // Holds the bee still until its delay is over; it becomes dynamic at take-off.
      body->SetBodyType(RigidbodyType2D::Kinematic);
      body->SetGravityScale(0);
      o->AddComponent<CircleCollider2D>()->SetRadius(0.17f);
      auto* bee = o->AddComponent<BeeMove>();
      bee->rigidbody2d = body;
      out.push_back(bee);
    }
    // With activate false the group stays inactive, so that a hive can be the one to release it.
    group->SetActive(activate);
    return out;
  }
  SceneObject* group = nullptr;
};

class BeeAssignmentTest : public BeeTest, public ::testing::WithParamInterface<AssignmentCase> {};

TEST_P(BeeAssignmentTest, GroupsBeesByRegistrationOrder) {
  const AssignmentCase& c = GetParam();
  std::vector<SceneObject*> characters;
  // With at most two characters x is -2.0 and -0.5, both to the right of the bees at -2.5, so the
  // expected widths are all positive.
  for (int i = 0; i < c.characters; ++i)
    characters.push_back(Character({-2.0f + 1.5f * static_cast<float>(i), -2.6f}));
  std::vector<Vec2> at(c.bees, Vec2{-2.5f, 3.0f});  // every character lies to the right
  std::vector<BeeMove*> bees = Bees(at);
  // One frame is enough for the bees to start, take their target, width and delay, and switch
  // themselves off to wait.
  Frames(1);
  for (int b = 0; b < c.bees; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(bees[b]->Target(), characters[c.character[b]]);
    EXPECT_FLOAT_EQ(bees[b]->arcWidth, c.arcWidth[b] * 0.5f);
    EXPECT_EQ(bees[b]->millisecondsToStart, c.delay[b]);
    EXPECT_FALSE(bees[b]->Object().ActiveSelf());  // waiting for its delay
  }
}

// Bees are shared out by whole-number division. Six bees for two characters make blocks of three,
// each starting again at width 5 and delay 100, then going down by 1 and up by 160. Five bees give
// 5 / 2 = 2 each, and the one left over goes to character 0 with width 1 and delay 100. One bee
// for two characters gives 0 each, so it counts as left over too. In a longer block the width
// stops at 1 while the delay goes on: the seventh bee has 100 + 6 * 160 = 1060.
INSTANTIATE_TEST_SUITE_P(Table, BeeAssignmentTest,
                         ::testing::Values(AssignmentCase{"SixBeesTwoCharacters",
                                                          6,
                                                          2,
                                                          {0, 0, 0, 1, 1, 1},
                                                          {5, 4, 3, 5, 4, 3},
                                                          {100, 260, 420, 100, 260, 420}},
                                           AssignmentCase{"FiveBeesTwoCharacters",
                                                          5,
                                                          2,
                                                          {0, 0, 1, 1, 0},
                                                          {5, 4, 5, 4, 1},
                                                          {100, 260, 100, 260, 100}},
                                           AssignmentCase{"SevenBeesOneCharacter",
                                                          7,
                                                          1,
                                                          {0, 0, 0, 0, 0, 0, 0},
                                                          {5, 4, 3, 2, 1, 1, 1},
                                                          {100, 260, 420, 580, 740, 900, 1060}},
                                           AssignmentCase{
                                               "OneBeeTwoCharacters", 1, 2, {0}, {1}, {100}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeeTest, BulgeLeansTowardsTheCharacterSide) {
  Character({-1, -2});
  std::vector<BeeMove*> bees = Bees({{1, 2}});
  Frames(1);
  EXPECT_FLOAT_EQ(bees[0]->arcWidth, -2.5f);
  // Without clearing both lists the new bee would be the second of two, with width 4 instead of 5,
  // and would still aim at the first character, on its left: -2 instead of 2.5.
  game->players.clear();
  game->bees.clear();
  Character({1, -2});  // directly below: not to the left, so positive
  std::vector<BeeMove*> more = Bees({{1, 2}});
  Frames(1);
  EXPECT_FLOAT_EQ(more[0]->arcWidth, 2.5f);
}

TEST_F(BeeTest, WaitsItsDelayThenFliesAndArrivesAfterDistanceOverSpeed) {
  SceneObject* c = Character({0, -2});
  std::vector<BeeMove*> bees = Bees({{0, 2}});
  BeeMove* bee = bees[0];
  Frames(1);  // started: waits 100 ms inactive
  EXPECT_FALSE(bee->CanStart());
  // Six frames of 1/60 s make the 100 ms that the first bee of a block waits.
  Frames(6);  // 100 ms of game time
  EXPECT_TRUE(bee->CanStart());
  EXPECT_TRUE(bee->Object().ActiveSelf());
  EXPECT_EQ(bee->rigidbody2d->BodyType(), RigidbodyType2D::Dynamic);
  c->GetComponent<CircleCollider2D>()->SetEnabled(false);  // let it reach the centre
  // 4 units at 2 per second: 2 s of arc.
  Frames(60);
  EXPECT_NEAR(bee->Progress(), 0.5f, 0.03f);
  // Half way the bulge is full: (arcWidth, arcHeight) off the straight path.
  EXPECT_NEAR(bee->Object().Position().x, 2.5f, 0.15f);
  // 60 + 62 frames are about 2.03 s, just past the 2 s of the arc. Progress must then be exactly
  // 1, so it is capped and does not run on.
  Frames(62);
  EXPECT_FLOAT_EQ(bee->Progress(), 1.0f);
  EXPECT_NEAR(Distance(bee->Object().Position().xy(), {0, -2}), 0.0f, 0.1f);
}

TEST_F(BeeTest, LineContactKnocksBackMovesToLayer8AndThenHomes) {
  Character({0, -3});
  BeeMove* bee = Bees({{0, 2}})[0];
  Box("Stroke", {0, 0}, {6, 0.2f}, 10)->SetTag("Line");
  // One frame to start, six for the 100 ms delay and one to spare.
  Frames(8);
  ASSERT_TRUE(bee->CanStart());
  // Stops at the frame of the contact, so the velocity read below is the fresh knock-back. The
  // limit of 180 frames is 3 s, longer than the 2.5 s that the 5 units to the character take at
  // speed 2.
  for (int i = 0; i < 180 && !bee->Collided(); ++i) Frames(1);
  ASSERT_TRUE(bee->Collided());
  EXPECT_TRUE(bee->IsBouncing());
  EXPECT_EQ(bee->Object().Layer(), 8);
  Vec2 v = bee->rigidbody2d->Velocity();
  EXPECT_NEAR(v.Length(), 6.0f, 0.3f);
  EXPECT_GT(v.y, 0);  // away from the stroke below it
  // 13 frames are about 217 ms, just past the 200 ms of the bounce.
  Frames(13);         // 200 ms
  EXPECT_FALSE(bee->IsBouncing());
  float before = bee->Object().Position().y;
  Frames(3);
  EXPECT_LT(bee->Object().Position().y, before);  // straight back towards its character
}

struct ContactCase {
  const char* name;
  int layer;
  const char* tag;
  bool beeEnabled;
  bool knocksBack;
};

void PrintTo(const ContactCase& c, std::ostream* os) {
  *os << c.name;
}

class BeeContactTest : public BeeTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(BeeContactTest, OnlyPlayerLineOrLayer7KnockBackAnEnabledBee) {
  const ContactCase& c = GetParam();
  Character({0, -3});
  BeeMove* bee = Bees({{0, 2}})[0];
  Box("Obstacle", {0, 0}, {6, 0.2f}, c.layer)->SetTag(c.tag);
  // Take-off has to be over before the bee is disabled: its body is dynamic by then and can be
  // sent into the obstacle by hand.
  Frames(8);
  bee->SetEnabled(c.beeEnabled);
  // A disabled bee steers no more; its body still drifts into the obstacle.
  if (!c.beeEnabled) bee->rigidbody2d->SetVelocity({0, -4});
  Frames(150);
  EXPECT_EQ(bee->Collided(), c.knocksBack);
  // The layer changes together with the knock-back: 8 after one, otherwise still the 11 that
  // Bees() gave it.
  EXPECT_EQ(bee->Object().Layer(), c.knocksBack ? 8 : 11);
}

// Either condition is enough alone: the first row has the layer without a tag, the next two a tag
// on another layer. The last row repeats the first with the bee disabled, so nothing but the
// enabled flag can explain its result.
INSTANTIATE_TEST_SUITE_P(Table, BeeContactTest,
                         ::testing::Values(ContactCase{"UntaggedLayer7", 7, "Untagged", true, true},
                                           ContactCase{"PlayerTag", 3, "Player", true, true},
                                           ContactCase{"LineTag", 10, "Line", true, true},
                                           ContactCase{"TagCaseDiffers", 3, "line", true, false},
                                           ContactCase{"OtherLayerUntagged", 3, "Untagged", true,
                                                       false},
                                           ContactCase{"DisabledBee", 7, "Untagged", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BeeTest, WithoutACharacterTheBeeNeverFlies) {
  std::vector<BeeMove*> bees = Bees({{0, 2}});
  Frames(20);
  EXPECT_EQ(bees[0]->Target(), nullptr);
  // Unlike a bee with a target, it does not switch itself off, because no delay was begun for it.
  EXPECT_TRUE(bees[0]->Object().ActiveSelf());
  EXPECT_FALSE(bees[0]->CanStart());
}

TEST_F(BeeTest, ADestroyedWaitingBeeEndsItsTimerHarmlessly) {
  Character({0, -2});
  std::vector<BeeMove*> bees = Bees({{0, 2}});
  Frames(1);
  world->Destroy(&bees[0]->Object());
  // 20 frames are about 333 ms, well past the 100 ms delay, so the timer runs out while its bee is
  // already gone.
  Frames(20);
  EXPECT_EQ(group->ChildCount(), 0);
}

TEST_F(BeeTest, TheHiveLetsItsBeesGatesAndEventGoOnceWhenTheRunStarts) {
  Character({0, -2});
  std::vector<BeeMove*> bees = Bees({{-1, 2}, {1, 2}}, /*activate=*/false);
  SceneObject* gates = world->CreateObject("Gates");
  SceneObject* hiveObject = world->CreateObject("Hive");
  auto* hive = hiveObject->AddComponent<BeeHive>();
  hive->bees = group;
  hive->gates = gates;
  int released = 0;
  hive->onRelease.AddListener([&](const Value&) { ++released; });
  // Until the game state is Run the hive leaves its group inactive, so no bee registers and the
  // gates stay.
  Frames(5);
  EXPECT_TRUE(game->bees.empty());
  EXPECT_TRUE(gates->ActiveSelf());
  game->SetGameState(GameStateType::Run);
  Frames(1);
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(gates->ActiveSelf());
  ASSERT_EQ(game->bees.size(), 2u);  // both registered before either started
  EXPECT_EQ(game->bees[0].Get(), bees[0]);
  // Activation registers the bees in one frame; their delays are worked out when they start, in
  // the next.
  Frames(1);
  EXPECT_EQ(bees[1]->millisecondsToStart, 260);  // second of two bees for one character
  // A second release must do nothing: the listener count stays at 1.
  hive->Release();
  EXPECT_EQ(released, 1);
}

TEST_F(BeeTest, StayInsidePutsAnEscapedObjectBackAtTheEdgeOfTheView) {
  game->Camera = Camera::Main();
  SceneObject* o = world->CreateObject("Escapee");
  o->AddComponent<StayInside>();
  o->SetPosition({10, -10});
  Frames(1);
  // 5 % in from the right and the bottom of a 5.625 x 10 view centred on the origin.
  EXPECT_NEAR(o->Position().x, 5.625f * 0.45f, 1e-3f);
  // The bottom edge is at -5 and 5 % of the height is 0.5, which gives -4.5. On the right it is
  // 2.8125 - 0.28125 = 2.53125.
  EXPECT_NEAR(o->Position().y, -10.0f * 0.45f, 1e-3f);
  // A point well inside the margins has to stay where it is.
  o->SetPosition({0.3f, 0.2f});
  Frames(1);
  EXPECT_NEAR(o->Position().x, 0.3f, 1e-4f);
}

}  // namespace
}  // namespace ink
