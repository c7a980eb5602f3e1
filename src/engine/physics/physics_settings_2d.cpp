/*
 * Loads gravity and range-checked layer pairs, which PhysicsWorld::Apply turns into cleared mask
 * bits.
 */
#include "engine/physics/physics_settings_2d.h"

namespace ink {

INK_TYPE(Physics2DSettings, Asset) {}

namespace {

int ReadLayer(Fields& item, const char* name) {
  int layer = -1;
  item.Field(name, layer);
  if (layer < 0 || layer > 31)
    throw DataError(item.Where(name) + ": expected a layer number from 0 to 31");
  return layer;
}

}  // namespace

void Physics2DSettings::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("gravity", gravity);
  // The callback below only appends, so a list in the data first empties the old pairs; without
  // the key they stay.
  if (f.Has("ignoreCollisions")) ignoredLayerPairs.clear();
  f.List("ignoreCollisions", [this](Fields& item) {
    int a = ReadLayer(item, "layerA");
    int b = ReadLayer(item, "layerB");
    ignoredLayerPairs.emplace_back(a, b);
  });
}

}  // namespace ink
