#pragma once
// Plays a list of sprites on a sprite renderer (its target) at a frame rate, in scaled time.
// In a template: {"type": "SpriteAnimator",
//                 "target": {"object": "Body", "component": "SpriteRenderer"},
//                 "frames": ["Body0", "Body1"], "frameRate": 10, "loop": true,
//                 "playOnStart": true}
// Without a target it drives the sprite renderer of its own object.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ink {

class Sprite;
class SpriteRenderer;

class SpriteAnimator : public Component {
  INK_OBJECT(SpriteAnimator, Component)
 public:
  Ref<SpriteRenderer> target;
  std::vector<Sprite*> frames;
  float frameRate = 10;
  bool loop = true;
  bool playOnStart = true;

  void Serialize(Fields& f) override;
  void OnStarted() override;
  void OnFrame() override;

  /// Shows `sprite` on the target now (playing goes on from its next frame).
  void SetSprite(Sprite* sprite);
  /// Replaces the frame list; playing goes on from its first frame.
  void SetFrames(std::vector<Sprite*> list);
  /// Starts from the first frame, showing it at once.
  void Play();
  /// Stops where it is; the target keeps the sprite it shows.
  void Stop();
  bool IsPlaying() const { return playing_; }
  int CurrentFrame() const { return index_; }
  SpriteRenderer* Target() const;

 private:
  void Show(int index);

  bool playing_ = false;
  int index_ = 0;
  float elapsed_ = 0;
};

}  // namespace ink
