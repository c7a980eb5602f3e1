/*
 * Reads a skin's sprites and sound name from data, then checks the body frames once loading is
 * done.
 */
#include "game/player_skin.h"

#include "engine/render/sprite.h"

namespace ink {

INK_TYPE(PlayerSkin, UISelectItem) {}

void PlayerSkin::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAsset(f, "StoreImage", StoreImage);
  f.Record("Mouths", [this](Fields& m) {
    FieldAsset(m, "happy", Mouths.happy);
    FieldAsset(m, "pain", Mouths.pain);
    FieldAsset(m, "sad", Mouths.sad);
    FieldAsset(m, "smile", Mouths.smile);
  });
  FieldAssets(f, "Body", Body);
  // Kept for the error text, since OnLoaded has no field reader to ask.
  bodyWhere_ = f.Where("Body");
  FieldAsset(f, "Bumps", Bumps);
  FieldAsset(f, "Wiskers", Wiskers);
  f.Field("DeathSound", DeathSound);
}

void PlayerSkin::OnLoaded() {
  Super::OnLoaded();
  bool framed = !Body.empty();
  // One null frame fails the whole list, just as an empty list does.
  for (Sprite* frame : Body) framed = framed && frame;
  if (!framed) throw DataError(bodyWhere_ + ": expected a list of one or more body sprites");
}

}  // namespace ink
