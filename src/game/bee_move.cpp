/*
 * Flies a bee along an arc to a character and knocks it back on certain contacts. Bees join the
 * game's list at creation; at its start a bee's index there decides target, arc width and delay
 * through AssignBee, so the list should be complete before the first bee starts. PrepareFlight
 * deactivates the bee until a timer wakes it, and OnFrame then moves it along the arc. After a
 * knock-back OnPhysicsStep takes over with straight pursuit.
 */
#include "game/bee_move.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/game_content.h"
#include "game/game_player_skin.h"

namespace ink {

INK_TYPE(BeeMove, Component) {}

namespace {

constexpr int kKnockBackLayer = 7;
constexpr int kBouncedLayer = 8;
constexpr float kBounceSpeed = 6;
constexpr double kBounceMs = 200;

// Fire-and-forget timers: they outlive the bee's inactive wait, and do nothing once it is gone.
Routine StartFlightLater(Ref<BeeMove> bee, int ms, std::function<void(BeeMove&)> start) {
  co_await WaitMs(ms);
  if (BeeMove* b = bee.Get()) start(*b);
}

Routine EndBounceLater(Ref<BeeMove> bee, std::function<void(BeeMove&)> end) {
  co_await WaitMs(kBounceMs);
  if (BeeMove* b = bee.Get()) end(*b);
}

}  // namespace

// Splits the bees into equal groups, one per character; leftovers, or all of them when bees are
// fewer than characters, go to character 0. With 7 bees and 2 characters `per` is 3: index 4 is
// group 1, rank 1, with arc width 4 and 260 ms, while index 6 would be group 2 and falls back to
// character 0.
BeeAssignment AssignBee(int index, int beeCount, int characterCount) {
  BeeAssignment a;
  if (characterCount <= 0) return a;
  int per = beeCount / characterCount;
  int group = per > 0 ? index / per : 0;
  if (per == 0 || group >= characterCount) {
    a.character = 0;
    a.arcWidth = 1;
    a.millisecondsToStart = 100;
    return a;
  }
  int rank = index - group * per;
  a.character = group;
  a.arcWidth = static_cast<float>(std::max(5 - rank, 1));
  a.millisecondsToStart = 100 + 160 * rank;
  return a;
}

void BeeMove::Serialize(Fields& f) {
  Super::Serialize(f);
  // A bee cannot fly without its body; say so where the data is, not when the level runs.
  if (!f.Has("rigidbody2d"))
    throw DataError(f.Where("rigidbody2d") +
                    ": expected the bee's Rigidbody2D, {\"object\": path}");
  FieldObject(f, "rigidbody2d", rigidbody2d);
  f.Field("onStart", onStart);
}

void BeeMove::OnCreated() {
  GameContent::Instance()->bees.push_back(this);
}

void BeeMove::OnStarted() {
  GameContent* game = GameContent::Instance();
  const auto& bees = game->bees;
  int index = 0;
  while (index < static_cast<int>(bees.size()) && bees[index].Raw() != this) ++index;
  BeeAssignment a =
      AssignBee(index, static_cast<int>(bees.size()), static_cast<int>(game->players.size()));
  if (a.character < 0) return;  // a level without characters: the bee never flies
  if (!rigidbody2d) {
    Log::Error("BeeMove " + Object().Name() + " has no Rigidbody2D and cannot fly.");
    return;
  }
  GamePlayerSkin* character = game->players[a.character].Get();
  if (!character) return;
  target = &character->Object();
  arcWidth = a.arcWidth;
  millisecondsToStart = a.millisecondsToStart;
  PrepareFlight();
}

void BeeMove::PrepareFlight() {
  _startPosition = Object().Position().xy();
  Vec2 targetPosition = target->Position().xy();
  arcWidth *= 0.5f;
  // The sideways bulge leans toward the target, so a target on the left needs a negative width.
  if (targetPosition.x < _startPosition.x) arcWidth = -arcWidth;
  float distance = Distance(_startPosition, targetPosition);
  // Progress per second: speed 2 over a distance of 8 gives 0.25, a flight of about 4 seconds. A
  // bee that starts on its target gets 0 instead of a division by zero.
  _stepScale = distance > 0 ? speed / distance : 0;
  Object().SetActive(false);
  RunTask(StartFlightLater(this, millisecondsToStart, [](BeeMove& b) {
    b.canStart = true;
    if (Rigidbody2D* body = b.rigidbody2d.Get()) body->SetBodyType(RigidbodyType2D::Dynamic);
    b.Object().SetActive(true);
  }));
}

void BeeMove::OnFrame() {
  if (!canStart || !target) return;
  Rigidbody2D* body = rigidbody2d.Get();
  if (!body) return;
  float dt = Object().GetWorld().GetTime().deltaTime;
  Vec2 position = Object().Position().xy();
  Vec2 targetPosition = target->Position().xy();
  Vec2 d = targetPosition - position;
  // 57.29578 is 180 / pi and turns the radians of atan2 into degrees.
  body->MoveRotation(std::atan2(d.y, d.x) * 57.29578f);
  movement = d.Length() <= 1e-5f ? Vec2{} : d / d.Length();
  if (collided) return;
  _progress = std::min(_progress + dt * _stepScale, 1.0f);
  // A parabola that is 0 at both ends and 1 halfway: progress 0.25 gives 1 - 4 * 0.0625 = 0.75.
  float a = 1 - 4 * (_progress - 0.5f) * (_progress - 0.5f);
  // The target's present position is used, so the path bends after a moving character while its
  // start stays fixed.
  Vec2 along = _startPosition + (targetPosition - _startPosition) * Clamp01(_progress);
  body->MovePosition(along + Vec2{arcWidth * a, arcHeight * a} + movement * speed * dt);
}

void BeeMove::OnPhysicsStep() {
  if (!canStart) return;
  if (!_played) {
    _played = true;
    onStart.Invoke();
  }
  // Before the first knock-back OnFrame moves the body, and during a bounce the velocity set on
  // contact does.
  if (!collided || isBouncing) return;
  Rigidbody2D* body = rigidbody2d.Get();
  if (!body) return;
  float dt = Object().GetWorld().GetTime().fixedDeltaTime;
  body->MovePosition(body->Position() + movement * speed * dt);
}

bool BeeMove::KnocksBack(const SceneObject& other) const {
  if (other.Layer() == kKnockBackLayer) return true;
  return std::find(tags.begin(), tags.end(), other.Tag()) != tags.end();
}

void BeeMove::OnContactBegin2D(const Contact2D& contact) {
  if (!Enabled() || !contact.otherObject || !KnocksBack(*contact.otherObject)) return;
  // Stays set when the bounce ends, so the bee does not return to its arc; `isBouncing` covers
  // just the bounce itself.
  collided = true;
  Object().SetLayer(kBouncedLayer);
  if (Rigidbody2D* body = rigidbody2d.Get()) body->SetVelocity(contact.normal * kBounceSpeed);
  isBouncing = true;
  RunTask(EndBounceLater(this, [](BeeMove& b) { b.isBouncing = false; }));
}

}  // namespace ink
