#include "framework/data_getter.h"

#include <cctype>

namespace ink {

INK_TYPE(ILoadable, Asset) {}
INK_TYPE(DataGetter, Component) {}

bool DataGetter::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

void DataGetter::Serialize(Fields& f) {
  Super::Serialize(f);
  f.List("GettableItems", [this](Fields& item) {
    GettableItem entry;
    item.Field("key", entry.key);
    size_t index = GettableItems.size();
    GettableItems.push_back(entry);
    // The value is an asset by name, or a scene object / component by path.
    if (item.Has("value")) {
      item.AssetRef("value", [this, index](Asset* a) { GettableItems[index].value = a; });
    } else if (item.Has("object")) {
      item.ObjectRef("object", [this, index](SceneObject* o) { GettableItems[index].value = o; });
    }
  });
  FieldAssets(f, "IGetters", IGetters);
}

void DataGetter::OnCreated() {
  Singleton<DataGetter>::OnCreated();
  // No guard: a failing Load ends the loop and the engine logs it.
  for (Asset* a : IGetters)
    if (auto* loadable = dynamic_cast<ILoadable*>(a)) loadable->Load();
}

}  // namespace ink
