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
  FieldAsset(f, "Bumps", Bumps);
  FieldAsset(f, "Wiskers", Wiskers);
  f.Field("DeathSound", DeathSound);
}

}  // namespace ink
