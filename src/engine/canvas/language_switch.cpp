/*
 * Connects a control to Localization and keeps the choice in the stored settings.
 */
#include "engine/canvas/language_switch.h"

#include <algorithm>

#include "engine/canvas/localization.h"
#include "engine/store/save_store.h"
#include "engine/store/stored_settings.h"

namespace ink {
namespace {

constexpr const char* kKey = "Language";

}  // namespace

void LanguageSwitch::OnCreated() {
  std::string saved = StoredSettings::Get().LoadString(kKey, "");
  auto codes = Localization::Languages();
  // A saved code that is not loaded is skipped without a warning, so languages must be loaded
  // before this object is created.
  if (!saved.empty() && std::find(codes.begin(), codes.end(), saved) != codes.end())
    Localization::SetLanguage(saved);
}

void LanguageSwitch::Set(const std::string& code) {
  // Stored only when accepted, so an unknown code never replaces the saved one.
  if (Localization::SetLanguage(code)) StoredSettings::Get().SaveString(kKey, code);
}

void LanguageSwitch::Next() {
  auto codes = Localization::Languages();
  if (codes.empty()) return;
  auto it = std::find(codes.begin(), codes.end(), Localization::CurrentLanguage());
  // With de, en and fr loaded, fr at index 2 gives (2 + 1) % 3 = 0, which is de. A current
  // language not in the list leads to the first.
  size_t next =
      it == codes.end() ? 0 : (static_cast<size_t>(it - codes.begin()) + 1) % codes.size();
  Set(codes[next]);
}

INK_TYPE(LanguageSwitch, Component) {
  b.Method("Next", &LanguageSwitch::Next);
  b.Method("Set", &LanguageSwitch::Set);
}

}  // namespace ink
