#pragma once
// A data asset naming a popup template, so data can say which popup to show:
//   {"name": "NewSkinPopUp", "type": "PopupLink", "fields": {"TemplateName": "NewSkinPopup"}}

#include <string>

#include "engine/core/asset.h"

namespace ink {

class PopupLink : public Asset {
  INK_OBJECT(PopupLink, Asset)
 public:
  std::string TemplateName;

  void Serialize(Fields& f) override;
};

}  // namespace ink
