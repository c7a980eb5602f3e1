/*
 * Reads gravity and layer pairs from scene data and hands them to the physics of the component's
 * world. Serialize has to fill the fields before OnCreated applies them.
 */
#include "game/game_physics_settings.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_world.h"

namespace ink {

INK_TYPE(GamePhysicsSettings, Component) {}

void GamePhysicsSettings::Serialize(Fields& f) {
  Super::Serialize(f);
  f.Field("gravity", gravity);
  f.List("ignore", [this](Fields& pair) {
    std::vector<int> layers;
    pair.Field("layers", layers);
    // A pair such as [9, 6] passes; a single layer, three layers or a layer 32 is rejected before
    // that pair is stored.
    if (layers.size() != 2 || layers[0] < 0 || layers[1] < 0 || layers[0] >= kLayerCount ||
        layers[1] >= kLayerCount)
      throw DataError(pair.Where("layers") + ": expected two layer numbers from 0 to 31");
    ignore.emplace_back(layers[0], layers[1]);
  });
}

void GamePhysicsSettings::OnCreated() {
  PhysicsWorld* physics = PhysicsWorld::Of(Object().GetWorld());
  if (!physics) {
    Log::Warning("GamePhysicsSettings: this world has no physics; the settings wait unused");
    return;
  }
  physics->SetGravity(gravity);
  for (auto [a, b] : ignore) physics->SetLayersCollide(a, b, false);
}

}  // namespace ink
