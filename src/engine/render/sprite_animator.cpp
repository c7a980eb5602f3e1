/*
 * Steps through a list of sprites by adding up frame time and hands the current one to a sprite
 * renderer. Play resets the position and shows the first sprite, then OnFrame advances it until
 * Stop or, without looping, the end of the list. The target is looked up at each change, so it may
 * be replaced while playing.
 */
#include "engine/render/sprite_animator.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace ink {

INK_TYPE(SpriteAnimator, Component) {
  b.Method("SetSprite", &SpriteAnimator::SetSprite);
  b.Method("Play", &SpriteAnimator::Play);
  b.Method("Stop", &SpriteAnimator::Stop);
}

void SpriteAnimator::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "target", target);
  FieldAssets(f, "frames", frames);
  f.Field("frameRate", frameRate);
  f.Field("loop", loop);
  f.Field("playOnStart", playOnStart);
  if (frameRate < 0) throw DataError(f.Where("frameRate") + ": expected 0 or more frames a second");
}

SpriteRenderer* SpriteAnimator::Target() const {
  if (SpriteRenderer* t = target.Get()) return t;
  return Object().GetComponent<SpriteRenderer>();
}

void SpriteAnimator::OnStarted() {
  if (playOnStart && !frames.empty()) Play();
}

// An index outside the list shows nothing, which lets Play run on an empty list.
void SpriteAnimator::Show(int index) {
  SpriteRenderer* t = Target();
  if (t && index >= 0 && index < static_cast<int>(frames.size())) t->SetSprite(frames[index]);
}

void SpriteAnimator::SetSprite(Sprite* sprite) {
  if (SpriteRenderer* t = Target()) t->SetSprite(sprite);
}

void SpriteAnimator::SetFrames(std::vector<Sprite*> list) {
  frames = std::move(list);
  index_ = 0;
  elapsed_ = 0;
}

void SpriteAnimator::Play() {
  playing_ = true;
  index_ = 0;
  elapsed_ = 0;
  Show(0);
}

void SpriteAnimator::Stop() {
  playing_ = false;
}

void SpriteAnimator::OnFrame() {
  // A rate of 0 passes Serialize and holds the current sprite; leaving here also avoids dividing
  // by it.
  if (!playing_ || frames.empty() || frameRate <= 0) return;
  elapsed_ += Object().GetWorld().GetTime().deltaTime;
  float period = 1.0f / frameRate;
  int count = static_cast<int>(frames.size());
  bool changed = false;
  // A slow frame may cover several periods: at 10 a second, 0.25 s advances two sprites and
  // carries 0.05 s over. The slack lets a sum that rounding left just under a period still count.
  while (elapsed_ + 1e-6f >= period) {
    elapsed_ -= period;
    // The end is noticed one period after the last sprite came up, so that sprite gets its full
    // time and then stays on the target.
    if (index_ + 1 >= count && !loop) {
      playing_ = false;
      break;
    }
    index_ = (index_ + 1) % count;
    changed = true;
  }
  if (changed) Show(index_);
}

}  // namespace ink
