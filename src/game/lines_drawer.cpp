/*
 * Polls the pointer each frame and drives one stroke, held in currentLine, from press to release.
 * BeginDraw clones and configures the line, Draw feeds it pointer positions, and EndDraw decides
 * by the number of accepted points whether the run starts.
 */
#include "game/lines_drawer.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_2d.h"
#include "engine/render/camera.h"
#include "game/game_content.h"
#include "game/line.h"
#include "game/progress_bar.h"

namespace ink {

INK_TYPE(LinesDrawer, Component) {
  b.Method("EndDraw", &LinesDrawer::EndDraw);
}

void LinesDrawer::Serialize(Fields& f) {
  Super::Serialize(f);
  f.TemplateRef("lineTemplate", lineTemplate);
  f.Field("cantDrawOverLayer", cantDrawOverLayer);
  lineColor.Read(f, "lineColor");
  f.Field("linePointsMinDistance", linePointsMinDistance);
  f.Field("lineWidth", lineWidth);
}

void LinesDrawer::OnStarted() {
  cam = Camera::Main();
}

void LinesDrawer::OnFrame() {
  // This order lets a press and release within one frame pass through all three steps; such a
  // stroke has at most one point and ends as a tap.
  if (Input::PointerPressed()) BeginDraw();
  if (currentLine) Draw();
  if (Input::PointerReleased()) EndDraw();
}

void LinesDrawer::BeginDraw() {
  GameContent::Instance()->DeactiveTip();
  if (!lineTemplate) {
    Log::Error("LinesDrawer has no line template; the stroke cannot begin.");
    return;
  }
  SceneObject* o = Instantiate(*lineTemplate, &Object());
  Line* line = o->GetComponent<Line>();
  if (!line) {
    Log::Error("The line template " + lineTemplate->Name() + " carries no Line.");
    // The clone is already in the world, so it is removed before giving up.
    Object().GetWorld().Destroy(o);
    return;
  }
  currentLine = line;
  line->UsePhysics(false);
  line->SetLineColor(lineColor);
  // A setting of 0.1 gives points at least 0.05 apart.
  line->SetPointsMinDistance(linePointsMinDistance * 0.5f);
  line->SetLineWidth(lineWidth);
}

void LinesDrawer::Draw() {
  // The reference is empty if no camera existed at start or it has since gone, so the lookup is
  // repeated.
  if (!cam) cam = Camera::Main();
  if (!cam) return;
  Vec3 screen = Input::PointerPosition();
  Vec2 p = cam->ScreenToWorldPoint(Vec3(screen.x, screen.y, 0)).xy();
  // A zero-direction cast reports whatever the circle overlaps where it stands.
  if (Physics2D::CircleCast(p, lineWidth / 3.0f, Vec2{}, 1.0f,
                            static_cast<uint32_t>(cantDrawOverLayer)))
    return;
  currentLine->AddPoint(p, cantDrawOverLayer);
}

void LinesDrawer::EndDraw() {
  Line* line = currentLine.Get();
  if (!line) return;
  if (line->pointsCount > 1) {
    line->UsePhysics(true);
    // Cleared before the run starts, so another EndDraw call finds no stroke and returns.
    currentLine = nullptr;
    SetEnabled(false);
    GameContent::Instance()->RunGame();
    return;
  }
  GameContent::Instance()->ShowTip(true);
  ProgressBar::Instance()->RestartProgressBar();
  Object().GetWorld().Destroy(&line->Object());
}

}  // namespace ink
