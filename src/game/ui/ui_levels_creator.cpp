/*
 * Builds the level cards once at start, handing each level to its card's UILevelCard while the
 * card is switched off; without a template it logs an error and builds nothing.
 */
#include "game/ui/ui_levels_creator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/data/template.h"
#include "engine/render/sprite.h"
#include "framework/data_getter.h"
#include "game/level.h"
#include "game/ui/ui_level_card.h"

namespace ink {

void UILevelsCreator::OnStarted() {
  if (!levelButtonTemplate) {
    Log::Error("UILevelsCreator on " + Object().Name() + " has no card template");
    return;
  }
  std::vector<Level*> levels = Singleton<DataGetter>::Instance()->GetAll<Level>();
  // The sort is stable, so levels sharing a number keep the registry's order; numbers 3, 1, 2 give
  // cards 1, 2, 3.
  std::stable_sort(levels.begin(), levels.end(),
                   [](Level* a, Level* b) { return a->number < b->number; });
  for (Level* level : levels) {
    SceneObject* card = Instantiate(*levelButtonTemplate, &Object());
    // Activated only once its level is set: the activation shows alpha and stars.
    card->SetActive(false);
    card->SetName(level->Name());
    // A template without a UILevelCard still yields a named, active card with no level set.
    if (auto* c = card->GetComponent<UILevelCard>()) c->SetLevel(level);
    card->SetActive(true);
  }
}

void UILevelsCreator::Serialize(Fields& f) {
  Super::Serialize(f);
  f.TemplateRef("levelButtonTemplate", levelButtonTemplate);
  FieldAsset(f, "starActive", starActive);
  FieldAsset(f, "starInactive", starInactive);
}

INK_TYPE(UILevelsCreator, Component) {}

}  // namespace ink
