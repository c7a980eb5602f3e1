/*
 * Dresses a character in the selected skin and changes its face when the level's events reach it.
 * OnStarted picks the skin and Dress applies it; each reaction then sets a face at once, and two
 * of them leave a second face to After. A bee's touch or an obstacle also reports the loss to the
 * level controller, with or without a skin.
 */
#include "game/game_player_skin.h"

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_animator.h"
#include "engine/render/sprite_renderer.h"
#include "framework/data_getter.h"
#include "game/game_content.h"
#include "game/player_skin.h"
#include "game/ui_select_group.h"

namespace ink {

INK_TYPE(GamePlayerSkin, Component) {
  b.Method("OnTouchBee", &GamePlayerSkin::OnTouchBee);
  b.Method("OnObstacle", &GamePlayerSkin::OnObstacle);
  b.Method("OnVictory", &GamePlayerSkin::OnVictory);
}

void GamePlayerSkin::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "bodyAnimator", bodyAnimator);
  FieldObject(f, "eyesAnimator", eyesAnimator);
  FieldObject(f, "mouthRenderer", mouthRenderer);
  FieldObject(f, "bumpsRenderer", bumpsRenderer);
  FieldObject(f, "wiskersRenderer", wiskersRenderer);
  f.Record("eyes", [this](Fields& e) {
    FieldAsset(e, "open", eyes.open);
    FieldAsset(e, "right", eyes.right);
    FieldAsset(e, "left", eyes.left);
    FieldAsset(e, "closed", eyes.closed);
    FieldAsset(e, "hurt", eyes.hurt);
    FieldAsset(e, "cry", eyes.cry);
  });
  f.Field("onPlaySound", onPlaySound);
  f.Field("onHitObstacle", onHitObstacle);
}

void GamePlayerSkin::OnStarted() {
  // Registers before the skin lookup, so a character without a skin still counts among the level's
  // players.
  GameContent::Instance()->players.push_back(this);
  auto* group = DataGetter::Instance()->GetGettable<UISelectGroup>("SkinGroup");
  _skin = group ? dynamic_cast<PlayerSkin*>(group->GetSelectedItem()) : nullptr;
  if (!_skin) {
    Log::Error("GamePlayerSkin " + Object().Name() +
               ": \"SkinGroup\" has no selected skin; the character keeps its look");
    return;
  }
  if (_skin->Body.empty())
    Log::Error("GamePlayerSkin: skin " + _skin->Name() + " has no Body frames");
  Dress();
}

Sprite* GamePlayerSkin::RestingBody() const {
  return _skin && !_skin->Body.empty() ? _skin->Body.front() : nullptr;
}

void GamePlayerSkin::Dress() {
  if (SpriteAnimator* body = bodyAnimator.Get(); body && RestingBody()) {
    std::vector<Sprite*> frames = _skin->Body;
    // The first frame is repeated at the end, so frames A, B, C play as A, B, C, A and finish on
    // the resting picture.
    frames.push_back(RestingBody());
    body->SetSprite(RestingBody());
    body->SetFrames(std::move(frames));
  }
  ShowMouth(_skin->Mouths.smile);
  if (SpriteRenderer* bumps = bumpsRenderer.Get()) bumps->SetSprite(_skin->Bumps);
  if (SpriteRenderer* whiskers = wiskersRenderer.Get()) {
    // A skin may come without this picture; the renderer is then switched off.
    whiskers->SetEnabled(_skin->Wiskers != nullptr);
    whiskers->SetSprite(_skin->Wiskers);
  }
}

void GamePlayerSkin::ShowMouth(Sprite* mouth) {
  if (SpriteRenderer* r = mouthRenderer.Get()) r->SetSprite(mouth);
}

void GamePlayerSkin::ShowEyes(Sprite* picture) {
  if (SpriteAnimator* a = eyesAnimator.Get()) {
    // Stopped first, so that a running eye animation does not replace the picture.
    a->Stop();
    a->SetSprite(picture);
  }
}

void GamePlayerSkin::_playSound(const std::string& clip) {
  // Sounds play only during Run, so the reactions must call this before Lose, which leaves that
  // state.
  if (GameContent::Instance()->GameState() == GameStateType::Run) onPlaySound.Invoke(clip);
}

Routine GamePlayerSkin::After(double ms, Sprite* mouth, Sprite* eyesPicture) {
  // Owned by this component: a character destroyed meanwhile never runs the step.
  WaitAwaiter wait = WaitMs(ms);
  co_await wait;
  ShowMouth(mouth);
  if (eyesPicture)
    if (SpriteAnimator* a = eyesAnimator.Get()) a->SetSprite(eyesPicture);
}

void GamePlayerSkin::OnTouchBee() {
  // A loss does not block this: a second character touched after it still changes its face, but
  // silently, and its Lose call has no effect.
  if (GameContent::Instance()->GameState() == GameStateType::Win || _hasTouchBee) return;
  _hasTouchBee = true;
  if (!_skin) return GameContent::Instance()->Lose();
  _playSound(_skin->DeathSound);
  GameContent::Instance()->Lose();
  // A single frame holds the body on its resting picture.
  if (SpriteAnimator* body = bodyAnimator.Get(); body && RestingBody())
    body->SetFrames({RestingBody()});
  ShowMouth(_skin->Mouths.pain);
  ShowEyes(eyes.hurt);
  // The pained face stays for half a second before the sad mouth and crying eyes replace it.
  StartRoutine(After(500, _skin->Mouths.sad, eyes.cry));
}

void GamePlayerSkin::OnObstacle() {
  if (GameContent::Instance()->GameState() == GameStateType::Win || _hasHitObstacle) return;
  _hasHitObstacle = true;
  _playSound(onHitObstacle);
  GameContent::Instance()->Lose();
  // The loss is already reported; only the change of looks needs a skin.
  if (!_skin) return;
  if (SpriteAnimator* body = bodyAnimator.Get()) {
    body->Stop();
    if (RestingBody()) body->SetSprite(RestingBody());
  }
  ShowMouth(_skin->Mouths.sad);
  ShowEyes(eyes.cry);
}

void GamePlayerSkin::OnVictory() {
  if (GameContent::Instance()->GameState() == GameStateType::Loose || _hasVictory) return;
  _hasVictory = true;
  if (!_skin) return;
  ShowMouth(_skin->Mouths.smile);
  ShowEyes(eyes.closed);
  // The null picture leaves the closed eyes in place while the mouth turns from smile to happy
  // after 200 ms.
  StartRoutine(After(200, _skin->Mouths.happy, nullptr));
}

}  // namespace ink
