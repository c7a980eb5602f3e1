/*
 * Fills the portrait's images from the skin that is selected in "SkinGroup" at the moment of
 * activation. It holds no subscription, so a later change of skin or result shows only at the next
 * activation.
 */
#include "game/ui/end_game_player_skin.h"

#include "engine/canvas/canvas_image.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "game/player_skin.h"
#include "game/ui_select_group.h"

namespace ink {

void EndGamePlayerSkin::OnActivated() {
  auto* group = Singleton<DataGetter>::Instance()->GetGettable<UISelectGroup>("SkinGroup");
  auto* skin = group ? dynamic_cast<PlayerSkin*>(group->GetSelectedItem()) : nullptr;
  // The cast gives null for an item that is not a PlayerSkin, and front() needs a non-empty body
  // list. In both cases the images keep what they showed before.
  if (!skin || skin->Body.empty()) {
    Log::Error("The end portrait needs a selected skin with a body");
    return;
  }
  if (body) body->sprite = skin->Body.front();
  // A missing variable counts as a loss and gives the sad mouth.
  bool won = isVictory && isVictory->GetValue();
  if (mouth) mouth->sprite = won ? skin->Mouths.happy : skin->Mouths.sad;
  if (whiskers) {
    whiskers->Object().SetActive(skin->Wiskers != nullptr);
    whiskers->sprite = skin->Wiskers;
  }
  if (bumps) bumps->sprite = skin->Bumps;
}

void EndGamePlayerSkin::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAsset(f, "isVictory", isVictory);
  FieldObject(f, "body", body);
  FieldObject(f, "mouth", mouth);
  FieldObject(f, "whiskers", whiskers);
  FieldObject(f, "bumps", bumps);
}

INK_TYPE(EndGamePlayerSkin, Component) {}

}  // namespace ink
