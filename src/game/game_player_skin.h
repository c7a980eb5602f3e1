#pragma once
// A character of a level: wears the skin selected in the "SkinGroup" select group, registers
// with the level controller at start, and reacts once each to a bee's touch (sound, loss, hurt
// then crying face), an obstacle's hit (sound, loss, sad face) and the win (smile, closed eyes,
// then happy). The reactions are reached through data wiring (contact relays, events).

#include <string>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace ink {

class PlayerSkin;
class Sprite;
class SpriteAnimator;
class SpriteRenderer;

struct PlayerSkinEyes {
  Sprite* open = nullptr;
  Sprite* right = nullptr;
  Sprite* left = nullptr;
  Sprite* closed = nullptr;
  Sprite* hurt = nullptr;
  Sprite* cry = nullptr;
};

class GamePlayerSkin : public Component {
  INK_OBJECT(GamePlayerSkin, Component)
 public:
  Ref<SpriteAnimator> bodyAnimator;
  Ref<SpriteAnimator> eyesAnimator;
  Ref<SpriteRenderer> mouthRenderer;
  Ref<SpriteRenderer> bumpsRenderer;
  Ref<SpriteRenderer> wiskersRenderer;
  PlayerSkinEyes eyes;
  /// Asks the wired sound player to play a clip (its name is the argument).
  BoundEvent onPlaySound;
  /// The clip of an obstacle hit.
  std::string onHitObstacle;

  /// A bee reached the character.
  void OnTouchBee();
  /// An obstacle hit the character.
  void OnObstacle();
  /// The level is won.
  void OnVictory();

  /// The skin taken at start (null when the group had no selected skin).
  PlayerSkin* Skin() const { return _skin; }

  void Serialize(Fields& f) override;
  void OnStarted() override;

 private:
  void Dress();
  void _playSound(const std::string& clip);
  void ShowMouth(Sprite* mouth);
  void ShowEyes(Sprite* picture);
  Sprite* RestingBody() const;
  Routine After(double ms, Sprite* mouth, Sprite* eyesPicture);

  PlayerSkin* _skin = nullptr;
  bool _hasTouchBee = false;
  bool _hasHitObstacle = false;
  bool _hasVictory = false;
};

}  // namespace ink
