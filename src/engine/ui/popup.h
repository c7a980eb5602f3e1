#pragma once
// Popups: user-interface panels cloned from templates (data/templates/<Name>.json) by name and
// shown over the screens. The template's root carries a Popup component (one is added when it
// has none). A popup is cloned under the scene's PopupRoot (the first active one; the scene root
// when there is none). Hiding takes it out of the visible list and destroys it at the end of the
// frame unless destroyOnHide is off. Main thread only.
// In a template: {"name": "WinPopup", "components": [{"type": "Popup", "onShow": [...]}], ...}

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/bound_event.h"
#include "engine/core/component.h"

namespace ink {

class Popup : public Component {
  INK_OBJECT(Popup, Component)
 public:
  bool destroyOnHide = true;
  BoundEvent onShow;
  BoundEvent onHide;

  void Serialize(Fields& f) override;
  void OnDestroyed() override;

  /// Clones the popup template `templateName` (not yet shown); null, with a warning, when the
  /// loaded data has no template of that name.
  static Popup* Create(std::string_view templateName);
  /// Create, then Show; null when there is no such template.
  static Popup* CreateAndShow(std::string_view templateName);
  /// The popups shown and not hidden, in the order they were shown.
  static std::vector<Popup*> Visible();
  /// Hides every visible popup, in the visible list's order.
  static void HideAll();

  /// Activates the popup's object, puts it last in the visible list and raises onShow.
  void Show();
  /// Takes it out of the visible list, deactivates it, raises onHide and (destroyOnHide)
  /// destroys it at the end of the frame. Hiding a hidden popup does nothing.
  void Hide();
  bool IsVisible() const { return visible_; }
  /// The template it was cloned from (empty for a popup placed in a scene).
  const std::string& TemplateName() const { return templateName_; }

 private:
  std::string templateName_;
  bool visible_ = false;
};

/// Marks where popups are cloned (usually the canvas that holds the screens).
class PopupRoot : public Component {
  INK_OBJECT(PopupRoot, Component)
};

}  // namespace ink
