/*
 * Captures a camera's picture across frames: a request gives the camera an off-screen target and
 * raises a flag, and OnAfterRender completes it once that target has been drawn. The flag and the
 * camera's target together hold the pending request.
 */
#include "game/screenshot_handler.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/png_codec.h"
#include "engine/render/render_texture.h"

namespace ink {

void ScreenshotHandler::OnCreated() {
  instance = this;
  myCamera = Object().GetComponent<Camera>();
}

void ScreenshotHandler::TakeScreenshot_Static(int width, int height) {
  if (ScreenshotHandler* h = instance.Get()) h->TakeScreenshot(width, height);
}

void ScreenshotHandler::TakeScreenshot(int width, int height) {
  if (!myCamera || width <= 0 || height <= 0) return;  // nothing could be captured
  // A second request before the first is written installs a new target, so the latest size wins.
  myCamera->SetTargetTexture(std::make_shared<RenderTexture>(width, height));
  takeScreenshotOnNextFrame = true;
}

std::string ScreenshotHandler::CapturePath() const {
  return Object().GetWorld().dataFolder + "/CameraScreenshot.png";
}

void ScreenshotHandler::OnAfterRender() {
  if (!takeScreenshotOnNextFrame) return;
  Camera* camera = myCamera.Get();
  std::shared_ptr<RenderTexture> target = camera ? camera->TargetTexture() : nullptr;
  // A request made after this frame's drawing waits for the camera's next drawn frame.
  if (target && target->renderedFrames == 0) return;
  takeScreenshotOnNextFrame = false;
  // The flag is already down, so a capture that lost its camera or target is dropped, not retried
  // each frame.
  if (!target) return;
  std::string error;
  if (target->image.Empty())
    Log::Error("[ScreenshotHandler] CameraScreenshot.png not written: the camera drew nothing");
  else if (!WritePngFile(CapturePath(), target->image, error))
    Log::Error("[ScreenshotHandler] CameraScreenshot.png not written: " + error);
  else
    Log::Info("Saved CameraScreenshot.png");
  // Failed writes reach this line too, so an error does not leave the camera drawing off-screen.
  camera->SetTargetTexture(nullptr);
}

INK_TYPE(ScreenshotHandler, Component) {}

}  // namespace ink
