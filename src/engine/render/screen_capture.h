#pragma once
// The platform's screen capture: asks for the next rendered frame to be written as a PNG. The
// render system writes it after drawing that frame; a relative path is taken from the working
// directory.

#include <string>
#include <vector>

namespace ink {

class ScreenCapture {
 public:
  /// Queues a capture of the next rendered frame to `path`.
  static void CaptureScreenshot(std::string path);
  /// Takes the queued paths (the render system, once per frame).
  static std::vector<std::string> TakePending();
  static bool HasPending();
};

}  // namespace ink
