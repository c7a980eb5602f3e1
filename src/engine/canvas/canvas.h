#pragma once
// A UI canvas over the world. Each frame it lays out the rect transforms of its subtree in
// canvas units (the screen divided by its CanvasScaler's scale), works its buttons from the
// primary pointer (reading it, never consuming it) and draws its images and texts over the
// world in hierarchy order. Several canvases draw by sortingOrder, then by activation order.

#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace ink {

class CanvasButton;
class Renderer;
class World;

class Canvas : public Component {
  INK_OBJECT(Canvas, Component)
 public:
  int sortingOrder = 0;

  /// Screen pixels per canvas unit (from the CanvasScaler on this object; 1 without one).
  float ScaleFactor() const;
  /// The canvas's own rect, in canvas units.
  Rect CanvasRect() const;
  /// Lays out this canvas's subtree now, unless nothing it reads changed since the last time.
  void Layout();
  /// Draws this canvas's subtree (layout as last computed).
  void Draw(Renderer& renderer);

  /// Where an element of this canvas was last laid out, in canvas units, and the product of the
  /// local scales down to it (fonts scale with it).
  struct Placement {
    Rect rect;
    float scale = 1;
  };
  /// The placement of `object`; false when it was not laid out (inactive, or no RectTransform).
  bool PlacementOf(const SceneObject& object, Placement& out) const;
  /// The canvas that lays `object` out (the nearest above it), or null.
  static Canvas* Of(const SceneObject& object);

  /// The active canvases of `world` in drawing order.
  static std::vector<Canvas*> Active(World& world);
  /// The button a pointer at `screen` would work: the topmost element under it that stops the
  /// pointer, or null.
  static CanvasButton* ButtonAt(World& world, Vec2 screen);
  /// The screen pixel at the centre of a laid-out element (scripted input aims there).
  static Vec2 ScreenCenter(const SceneObject& object);

  void Serialize(Fields& f) override;

 protected:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override { OnDeactivated(); }
  void OnFrame() override;
  void OnLateFrame() override;

 private:
  void HandlePointer();
  /// Lays `o` out in `parent`; `cell`, when given, is the grid cell that replaces its own rect.
  void LayoutTree(SceneObject& o, const Rect& parent, float scale, const Rect* cell);
  std::unordered_map<const SceneObject*, Placement> placements_;
  std::unordered_map<const SceneObject*, Placement> previous_;
  std::vector<SceneObject*> resized_;
  unsigned long long layoutHash_ = 0;  // of what the last layout read
  bool laidOut_ = false;
  int overlay_ = 0;
  long long order_ = 0;  // activation order, for ties of sortingOrder
};

}  // namespace ink
