/*
 * Bridges data wiring to the popup system by forwarding a link's template name to it.
 */
#include "framework/show_popup_link.h"

#include "engine/ui/popup.h"
#include "engine/ui/popup_link.h"

namespace ink {

void ShowPopupLink::Show(PopupLink* link) {
  if (!link) return;
  Popup::CreateAndShow(link->TemplateName);
}

INK_TYPE(ShowPopupLink, Asset) {
  b.Method("Show", &ShowPopupLink::Show);
}

}  // namespace ink
