#include "game/level.h"

#include <exception>
#include <limits>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/store/save_store.h"

namespace ink {

INK_TYPE(Level, Asset) {
  b.Method("Save", &Level::Save);
  b.Method("Load", &Level::Load);
}

std::string Level::SaveKey() const {
  return "Level" + std::to_string(number);
}

void Level::Save() {
  try {
    SaveStore::Default().SaveInt(SaveKey(), StarsGet);
  } catch (const std::exception&) {
    // Ignored by design: the previous file stays intact (saves are atomic).
  }
}

void Level::Load() {
  try {
    SaveStore& store = SaveStore::Default();
    if (!store.HasKey(SaveKey())) return;
    // A value of another type comes back as the fallback (the store reports it), so the
    // level keeps what it had.
    long long v = store.LoadInt(SaveKey(), StarsGet);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return;
    StarsGet = static_cast<int>(v);
  } catch (const std::exception&) {
  }
}

void Level::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("number", number);
  FieldAsset(f, "icon", icon);
  f.TemplateRef("LevelTemplate", LevelTemplate);
  f.TemplateRef("TipTemplate", TipTemplate);
  f.Field("DecrementStarsFactor", DecrementStarsFactor);
}

}  // namespace ink
