#pragma once
// One card of the level screen: "LV" + number, the level's icon and three stars, fully visible
// when the level is open and half transparent otherwise; a click on an open card sets the
// counter, loads the level and sends "Geral"/"GoToGame".

#include "engine/core/component.h"

namespace ink {

class CanvasGroup;
class CanvasImage;
class CanvasText;
class IntVariable;
class Level;

class UILevelCard : public Component {
  INK_OBJECT(UILevelCard, Component)
 public:
  Ref<CanvasGroup> canvasGroup;
  Ref<CanvasText> levelName;
  Ref<CanvasImage> sprite;
  Ref<CanvasImage> star1;
  Ref<CanvasImage> star2;
  Ref<CanvasImage> star3;
  Level* level = nullptr;

  /// Binds the card to `l`: label, icon, and the level's stored best stars loaded.
  void SetLevel(Level* l);
  /// When open: `currentLevel` = the level's number, the level load, then "Geral"/"GoToGame".
  /// A closed card does nothing. `currentLevel` must be the counter under "CurrentLevel".
  void OnClick(IntVariable* currentLevel);
  /// Open when "SavedLevel" >= number or the previous level's stars are stored.
  bool isAvaliable() const;

  void Serialize(Fields& f) override;

 protected:
  void OnActivated() override;
};

}  // namespace ink
