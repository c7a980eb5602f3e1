/*
 * Keeps the states of a list of items consistent, announced and stored. A change comes in as
 * SetState on an item followed by UpdateItem, which demotes, notifies and saves. Load goes the
 * other way and writes stored states into the items without notifying or saving. Both sides use
 * SaveKey, and items are matched by name, so renaming an item detaches it from its stored state.
 */
#include "game/ui_select_group.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/string_hash.h"
#include "engine/store/save_store.h"

namespace ink {

INK_TYPE(UISelectGroup, ILoadable) {}

// In the cache -1 means not computed; a name that really hashes to -1 is just hashed again with
// the same result. Flag and value can both come from data, and then the save key stays the same
// even if the group is renamed.
int32_t UISelectGroup::Hash() {
  if (_IsInitialized && _cache != -1) return _cache;
  _cache = StableStringHash(Name());
  _IsInitialized = true;
  return _cache;
}

std::string UISelectGroup::SaveKey() {
  return "UISelectGroup" + std::to_string(Hash());
}

void UISelectGroup::Load() {
  const std::string key = SaveKey();
  std::map<std::string, int> saved = SaveStore::Default().LoadIntMap(key, {});
  // With nothing stored, the items keep the states they got from data.
  if (saved.empty()) return;
  for (UISelectItem* item : _items) {
    if (!item) continue;
    auto it = saved.find(item->Name());
    // An item missing from the stored map, such as one added to the group since the last save,
    // keeps its state.
    if (it == saved.end()) continue;
    // A number outside the three states would leave the item in no state at all (and the game
    // without a selected skin), so it is reported and the item keeps its state.
    if (!IsUISelectItemState(it->second)) {
      Log::Warning("Save store key " + key + ": item " + item->Name() + " holds " +
                   std::to_string(it->second) + ", which is not a state; it keeps its state");
      continue;
    }
    item->SetState(static_cast<UISelectItemState>(it->second));
  }
}

int UISelectGroup::Subscribe(std::function<void()> listener) {
  // Ids start at 1, which leaves 0 free for subscribers to mean "not subscribed".
  int id = nextListenerId_++;
  _onValueChanged.emplace_back(id, std::move(listener));
  return id;
}

void UISelectGroup::Unsubscribe(int id) {
  std::erase_if(_onValueChanged, [id](const auto& entry) { return entry.first == id; });
}

std::vector<UISelectItem*> UISelectGroup::GetItemsByState(UISelectItemState state) const {
  std::vector<UISelectItem*> out;
  for (UISelectItem* item : _items)
    if (item && item->State() == state) out.push_back(item);
  return out;
}

UISelectItem* UISelectGroup::GetSelectedItem() const {
  for (UISelectItem* item : _items)
    if (item && item->State() == UISelectItemState::selected) return item;
  return nullptr;
}

// With "selected" unique, setting B to selected while A holds it turns A to unlocked. The demotion
// comes before the listeners, so GetSelectedItem already returns B when they ask. Saving comes
// last and so includes state changes the listeners make.
void UISelectGroup::UpdateItem(UISelectItem* item) {
  if (!item) return;
  const UISelectItemState s = item->State();
  if (std::find(uniqueStates.begin(), uniqueStates.end(), s) != uniqueStates.end()) {
    for (UISelectItem* other : _items)
      if (other && other != item && other->State() == s)
        other->SetState(UISelectItemState::unlocked);
  }
  // A copy, so that a listener that unsubscribes during the call does not disturb the walk.
  auto listeners = _onValueChanged;
  // The walk follows the list as it was at the start: a listener added meanwhile is first called
  // at the next update, and one removed meanwhile is still called in this one.
  for (auto& entry : listeners) entry.second();
  Save();
}

// Writes the whole group as one map, with null entries left out. Names have to be unique within
// the group, since items sharing a name share one entry.
void UISelectGroup::Save() {
  std::map<std::string, int> states;
  for (UISelectItem* item : _items)
    if (item) states[item->Name()] = static_cast<int>(item->State());
  SaveStore::Default().SaveIntMap(SaveKey(), states);
}

void UISelectGroup::Serialize(Fields& f) {
  Super::Serialize(f);
  FieldAssets(f, "_items", _items);
  // Data without this field leaves the unique states alone; data with it replaces the whole list.
  if (f.Has("uniqueStates")) {
    std::vector<std::string> names;
    f.Field("uniqueStates", names);
    uniqueStates.clear();
    const auto& known = UISelectItemStateNames();
    for (const std::string& n : names) {
      auto it = std::find(known.begin(), known.end(), n);
      if (it == known.end())
        throw DataError(f.Where("uniqueStates") + ": expected \"locked\", \"unlocked\" or " +
                        "\"selected\", got \"" + n + "\"");
      // The position in the name list is used as the state number, so "selected" at index 2
      // becomes state 2. The order of the names must therefore match the enum.
      uniqueStates.push_back(static_cast<UISelectItemState>(it - known.begin()));
    }
  }
  f.Field("_IsInitialized", _IsInitialized);
  f.Field("_cache", _cache);
}

// An item that already has a group keeps it, so an item listed in two groups belongs to the one
// loaded first.
void UISelectGroup::OnLoaded() {
  // The content tool's step: every item knows the group whose list holds it.
  for (UISelectItem* item : _items)
    if (item && !item->Group()) item->SetGroup(this);
}

}  // namespace ink
