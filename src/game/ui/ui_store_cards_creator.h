#pragma once
// The store screen's builder: at its start, one card per item of the skin group (in the group's
// order), cloned from the (inactive) card template under its own object, with the card's
// StoreSkinBind bound to that skin before the card first activates.

#include "engine/core/component.h"

namespace ink {

class Template;

class UIStoreCardsCreator : public Component {
  INK_OBJECT(UIStoreCardsCreator, Component)
 public:
  Template* cardTemplate = nullptr;
  void Serialize(Fields& f) override;

 protected:
  void OnStarted() override;
};

}  // namespace ink
