/*
 * Ties one level to a card and decides whether it can be played. SetLevel fills the label and icon
 * and loads the stored best, and OnActivated draws transparency and stars from that, so SetLevel
 * has to come before the activation. OnClick checks again that the level is open, then starts it
 * through the shared listeners.
 */
#include "game/ui/ui_level_card.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/canvas_text.h"
#include "engine/core/culture.h"
#include "engine/store/save_store.h"
#include "engine/ui/ui_signal.h"
#include "engine/vars/observable_variable.h"
#include "framework/data_getter.h"
#include "game/level.h"
#include "game/ui/ui_global_listeners.h"
#include "game/ui/ui_levels_creator.h"

namespace ink {

void UILevelCard::SetLevel(Level* l) {
  level = l;
  // A null level unbinds the card, which then ignores activations and clicks; label and icon stay
  // as they were.
  if (!level) return;
  if (levelName) levelName->SetText("LV" + Culture::Integer(level->number));
  if (sprite) sprite->SetSprite(level->icon);
  level->Load();
}

// Level 5 is open when "SavedLevel" is 5 or more, or when the store has the key "Level4". Only the
// presence of the key counts, not the number of stars under it.
bool UILevelCard::isAvaliable() const {
  if (!level) return false;
  auto* saved = Singleton<DataGetter>::Instance()->GetGettable<IntVariable>("SavedLevel");
  if (saved && saved->GetValue() >= level->number) return true;
  return SaveStore::Default().HasKey("Level" + Culture::Integer(level->number - 1));
}

void UILevelCard::OnActivated() {
  if (!level) return;
  if (canvasGroup) canvasGroup->alpha = isAvaliable() ? 1.0f : 0.5f;
  UILevelsCreator* creator = Singleton<UILevelsCreator>::Instance();
  CanvasImage* stars[3] = {star1.Get(), star2.Get(), star3.Get()};
  // A best of 2 lights the images for k = 0 and 1; a best of -1, meaning none loaded, lights none.
  for (int k = 0; k < 3; ++k)
    if (stars[k])
      stars[k]->sprite = level->StarsGet > k ? creator->starActive : creator->starInactive;
}

void UILevelCard::OnClick(IntVariable* currentLevel) {
  if (!isAvaliable()) return;
  // The counter must be written before LoadLevel, because the content builds the level that the
  // counter names.
  if (currentLevel) currentLevel->SetValue(level->number);
  Singleton<UIGlobalListeners>::Instance()->LoadLevel();
  UISignal::Send("Geral", "GoToGame", "");
}

void UILevelCard::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldObject(f, "canvasGroup", canvasGroup);
  FieldObject(f, "levelName", levelName);
  FieldObject(f, "sprite", sprite);
  FieldObject(f, "star1", star1);
  FieldObject(f, "star2", star2);
  FieldObject(f, "star3", star3);
}

INK_TYPE(UILevelCard, Component) {
  b.Method("SetLevel", &UILevelCard::SetLevel);
  b.Method("OnClick", &UILevelCard::OnClick);
}

}  // namespace ink
