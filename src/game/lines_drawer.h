#pragma once
// LinesDrawer: turns one press-drag-release of the primary pointer into one stroke. The level
// controller clones one per level; it registers as the singleton replacing the previous level's.
// A release with two or more points makes the stroke dynamic, switches the drawer off and starts
// the run; a release with fewer is a tap, discarded with the ink refilled.

#include "engine/core/object.h"
#include "engine/data/template.h"
#include "engine/render/gradient.h"
#include "framework/singleton.h"

namespace ink {

class Camera;
class Line;

class LinesDrawer : public Singleton<LinesDrawer> {
  INK_OBJECT(LinesDrawer, Component)
 public:
  /// Cloned for each stroke; its root must carry a Line.
  Template* lineTemplate = nullptr;
  /// The no-draw layers: the pointer may not touch them and a segment may not cross them.
  int cantDrawOverLayer = 0;
  Gradient lineColor{Color{0.1f, 0.1f, 0.1f, 1}};
  /// Twice the minimum spacing between accepted points.
  float linePointsMinDistance = 0.1f;
  float lineWidth = 0.1f;

  void Serialize(Fields& f) override;
  void OnStarted() override;
  void OnFrame() override;

  /// On the release: a stroke of two or more points becomes dynamic and starts the run; a tap is
  /// discarded, the ink refilled and an existing tip shown again. Without a stroke: nothing.
  void EndDraw();

  /// The stroke being drawn, or null (tests and tools).
  Line* CurrentLine() const { return currentLine.Get(); }

 private:
  void BeginDraw();
  void Draw();

  Ref<Line> currentLine;
  Ref<Camera> cam;
};

}  // namespace ink
