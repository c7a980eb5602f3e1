#pragma once
// The skin store's action: spend 300 coins on a random locked skin. Main thread only.

#include "framework/ui_listener.h"

namespace ink {

class StoreListeners : public UIListener<StoreListeners> {
  INK_OBJECT(StoreListeners, Component)
 public:
  /// With at least 300 "Coins" and a locked skin in "SkinGroup": unlocks a random one (not
  /// selected; the group saves), puts its store picture in "NewSkinSprite", takes 300 coins,
  /// sends the design and Sink resource events and shows the "NewSkinPopUp" popup. Otherwise
  /// nothing changes.
  void UnlockRandom();

  static constexpr int kPrice = 300;
};

}  // namespace ink
