/*
 * Registers the asset type and reads its one field.
 */
#include "engine/ui/popup_link.h"

namespace ink {

INK_TYPE(PopupLink, Asset) {}

void PopupLink::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("TemplateName", TemplateName);
}

}  // namespace ink
