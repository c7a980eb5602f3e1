#include "engine/ui/popup.h"

#include <algorithm>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/data/template.h"

namespace ink {

INK_TYPE(Popup, Component) {
  b.Method("Show", &Popup::Show);
  b.Method("Hide", &Popup::Hide);
}
INK_TYPE(PopupRoot, Component) {}

namespace {
// Visible popups of every world; dead entries drop out when read.
std::vector<Ref<Popup>>& VisibleList() {
  static std::vector<Ref<Popup>> list;
  return list;
}
}  // namespace

void Popup::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("destroyOnHide", destroyOnHide);
  f.Field("onShow", onShow);
  f.Field("onHide", onHide);
}

void Popup::OnDestroyed() {
  visible_ = false;
  std::erase_if(VisibleList(), [this](const Ref<Popup>& r) { return r.Raw() == this || !r; });
}

Popup* Popup::Create(std::string_view templateName) {
  World& world = World::Current();
  // A world without loaded assets ends in the same warning as an unknown name.
  Template* t = world.assets ? world.assets->Get<Template>(templateName) : nullptr;
  if (!t) {
    Log::Warning("[Popup] no popup template named '" + std::string(templateName) + "'");
    return nullptr;
  }
  PopupRoot* root = world.FindFirst<PopupRoot>();
  SceneObject* o = Instantiate(*t, root ? &root->Object() : nullptr);
  if (!o) return nullptr;
  Popup* p = o->GetComponent<Popup>();
  // Added with the default settings, so such a popup is destroyed when hidden.
  if (!p) p = o->AddComponent<Popup>();
  p->templateName_ = std::string(templateName);
  return p;
}

Popup* Popup::CreateAndShow(std::string_view templateName) {
  Popup* p = Create(templateName);
  if (p) p->Show();
  return p;
}

std::vector<Popup*> Popup::Visible() {
  auto& list = VisibleList();
  std::erase_if(list, [](const Ref<Popup>& r) { return !r; });
  std::vector<Popup*> out;
  for (auto& r : list) out.push_back(r.Get());
  return out;
}

void Popup::HideAll() {
  // Visible returns a copy, which matters because each Hide erases from the shared list.
  for (Popup* p : Visible()) p->Hide();
}

void Popup::Show() {
  if (DestroyPending()) return;
  auto& list = VisibleList();
  // Removing the old entry first means a popup shown twice is listed once, moved to the end.
  // onShow is still raised again.
  std::erase_if(list, [this](const Ref<Popup>& r) { return r.Raw() == this || !r; });
  list.emplace_back(this);
  visible_ = true;
  Object().SetActive(true);
  onShow.Invoke();
}

void Popup::Hide() {
  if (!visible_) return;
  // Cleared first, so a Hide called again from the handlers below returns at the check above.
  visible_ = false;
  std::erase_if(VisibleList(), [this](const Ref<Popup>& r) { return r.Raw() == this || !r; });
  Object().SetActive(false);
  onHide.Invoke();
  // Comes last so that onHide handlers still have the object to work with.
  if (destroyOnHide) Object().GetWorld().Destroy(&Object());
}

}  // namespace ink
