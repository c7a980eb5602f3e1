/*
 * Polls the game state each frame and releases everything once the run begins, unless a data
 * binding has done so earlier.
 */
#include "game/bee_hive.h"

#include "engine/core/scene_object.h"
#include "game/game_content.h"

namespace ink {

INK_TYPE(BeeHive, Component) {
  b.Method("Release", &BeeHive::Release);
}

void BeeHive::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "bees", bees);
  FieldObject(f, "gates", gates);
  f.Field("onRelease", onRelease);
}

void BeeHive::OnFrame() {
  if (!released && GameContent::Instance()->GameState() == GameStateType::Run) Release();
}

void BeeHive::Release() {
  if (released) return;
  // Set before anything is switched, so a nested call from an activated object or the event
  // returns at once.
  released = true;
  if (SceneObject* group = gates.Get()) group->SetActive(false);
  if (SceneObject* group = bees.Get()) group->SetActive(true);
  onRelease.Invoke();
}

}  // namespace ink
