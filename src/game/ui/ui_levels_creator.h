#pragma once
// The level screen's builder: at its start, one card per registered level asset, sorted by
// number, cloned from the (inactive) card template under its own object. The star pictures are
// read by every card.

#include "framework/singleton.h"

namespace ink {

class Sprite;
class Template;

class UILevelsCreator : public Singleton<UILevelsCreator> {
  INK_OBJECT(UILevelsCreator, Component)
 public:
  Template* levelButtonTemplate = nullptr;
  Sprite* starActive = nullptr;
  Sprite* starInactive = nullptr;

  void Serialize(Fields& f) override;

 protected:
  void OnStarted() override;
};

}  // namespace ink
