#pragma once
// A character's look: a selectable item of the skin group carrying the body frames, the four
// mouths, the bumps, optional whiskers, the store picture and the death sound.
//
// In data: {"name": "SkinCat", "type": "PlayerSkin", "fields": {"_state": "selected",
//   "StoreImage": "CatStore", "Mouths": {"happy": "CatHappy", "pain": ..., "sad": ...,
//   "smile": ...}, "Body": ["CatBody0", "CatBody1"], "Bumps": "CatBumps", "Wiskers": "CatWiskers",
//   "DeathSound": "cat_death"}}

#include <string>
#include <vector>

#include "game/ui_select_item.h"

namespace ink {

class Sprite;

struct SkinMouths {
  Sprite* happy = nullptr;
  Sprite* pain = nullptr;
  Sprite* sad = nullptr;
  Sprite* smile = nullptr;
};

class PlayerSkin : public UISelectItem {
  INK_OBJECT(PlayerSkin, UISelectItem)
 public:
  Sprite* StoreImage = nullptr;
  SkinMouths Mouths;
  /// Body animation frames; the first is the resting body.
  std::vector<Sprite*> Body;
  Sprite* Bumps = nullptr;
  /// May be absent: the whiskers are then hidden.
  Sprite* Wiskers = nullptr;
  /// The name of the clip played when a bee touches the character.
  std::string DeathSound;

  void Serialize(Fields& f) override;
  /// A skin without body frames is refused: a character could not be drawn in it.
  void OnLoaded() override;

 private:
  std::string bodyWhere_;
};

}  // namespace ink
