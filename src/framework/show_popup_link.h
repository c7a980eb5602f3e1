#pragma once
// A data asset that data-wired controls call to show the popup a PopupLink names:
//   "onClick": [{"asset": "ShowPopupLink", "method": "Show", "arg": {"asset": "NewSkinPopUp"}}]

#include "engine/core/asset.h"

namespace ink {

class PopupLink;

class ShowPopupLink : public Asset {
  INK_OBJECT(ShowPopupLink, Asset)
 public:
  /// Creates and shows the popup of the link's template; nothing when the template is unknown
  /// (the popup list warns) or the link is none.
  void Show(PopupLink* link);
};

}  // namespace ink
