/*
 * Holds the capture paths in one queue: CaptureScreenshot appends, and TakePending swaps the whole
 * queue out, so each request is handed over once.
 */
#include "engine/render/screen_capture.h"

namespace ink {
namespace {
std::vector<std::string>& Pending() {
  static std::vector<std::string> paths;
  return paths;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(std::string path) {
  Pending().push_back(std::move(path));
}

std::vector<std::string> ScreenCapture::TakePending() {
  std::vector<std::string> out;
  out.swap(Pending());
  return out;
}

bool ScreenCapture::HasPending() {
  return !Pending().empty();
}

}  // namespace ink
