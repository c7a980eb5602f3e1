#pragma once
// Developer capture of one camera: TakeScreenshot_Static(w, h) makes the handler's camera draw
// its next frame into an off-screen picture of w x h pixels; after that frame is drawn the
// picture is written as "CameraScreenshot.png" in the application's data folder and the camera
// draws to the screen again. The most recently created handler serves the static call.

#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace ink {

class ScreenshotHandler : public Component {
  INK_OBJECT(ScreenshotHandler, Component)
 public:
  /// The most recently created handler (null before any, or once it is gone).
  static inline Ref<ScreenshotHandler> instance;
  /// The camera of the same object, found at creation.
  Ref<Camera> myCamera;
  /// A capture is pending: the next drawn frame of the camera is written.
  bool takeScreenshotOnNextFrame = false;

  /// Asks the current handler for a capture; without a handler (or a camera) nothing happens.
  static void TakeScreenshot_Static(int width, int height);
  /// The file a capture writes: data folder + "/CameraScreenshot.png".
  std::string CapturePath() const;

  void OnCreated() override;
  void OnAfterRender() override;

 private:
  void TakeScreenshot(int width, int height);
};

}  // namespace ink
