#pragma once
// A persistent group of selectable items (the skins): a fixed list of items, each locked,
// unlocked or selected, with states that at most one item may hold. The registry loads the
// saved states once at its creation; every UpdateItem saves the whole group.
//
// In data: {"name": "SkinGroup", "type": "UISelectGroup",
//           "fields": {"_items": ["SkinCat", "SkinFrog"], "uniqueStates": ["selected"]}}
// Saved as "UISelectGroup" + Hash -> {item name: state number}.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/data_getter.h"
#include "game/ui_select_item.h"

namespace ink {

class UISelectGroup : public ILoadable {
  INK_OBJECT(UISelectGroup, ILoadable)
 public:
  /// The stable 32-bit hash of the group's name, computed once (a value from data is kept).
  int32_t Hash();
  /// The save-store key of this group.
  std::string SaveKey();
  int priority() const override { return 5; }
  /// Restores the runtime states from the save store. Entries that are not state numbers are
  /// reported and skipped; the other items still get theirs.
  void Load() override;

  /// Adds a listener of the change event; returns its id for Unsubscribe.
  int Subscribe(std::function<void()> listener);
  void Unsubscribe(int id);

  /// The items whose runtime state is `state`, in list order.
  std::vector<UISelectItem*> GetItemsByState(UISelectItemState state) const;
  /// The first selected item, or null.
  UISelectItem* GetSelectedItem() const;
  /// After the caller set the item's state: demotes other holders of a unique state to
  /// unlocked, raises the change event, then saves. Checks neither membership nor transition.
  void UpdateItem(UISelectItem* item);

  const std::vector<UISelectItem*>& Items() const { return _items; }
  const std::vector<UISelectItemState>& UniqueStates() const { return uniqueStates; }

  void Serialize(Fields& f) override;
  void OnLoaded() override;

  std::vector<UISelectItemState> uniqueStates;

 private:
  void Save();

  std::vector<UISelectItem*> _items;
  bool _IsInitialized = false;
  int32_t _cache = -1;
  std::vector<std::pair<int, std::function<void()>>> _onValueChanged;
  int nextListenerId_ = 1;
};

}  // namespace ink
