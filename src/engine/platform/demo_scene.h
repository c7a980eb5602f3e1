#pragma once
// A small scene built in code that shows what the platform draws: a camera, vector shapes, a
// picture, an animated sprite, a gradient line and a trail that follows the pointer while it is
// held. `inkguard --test-scene` opens it; render tests capture it.

#include <string>

#include "engine/core/component.h"

namespace ink {

class AssetDatabase;
class LineRenderer;
class RenderSystem;
class World;

/// Draws the pointer's path into the LineRenderer of its object while the pointer is held;
/// a new press starts a new path.
class PointerTrail : public Component {
  INK_OBJECT(PointerTrail, Component)
 public:
  void OnFrame() override;
};

/// Adds the scene's sprites to `db` (the picture comes from Sprite::folder + "/test_bee.png" when
/// that file exists) and builds the scene's objects in `world`. With a render system, a text
/// overlay names the scene.
void BuildDemoScene(World& world, AssetDatabase& db, RenderSystem* render = nullptr);

}  // namespace ink
