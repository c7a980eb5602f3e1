#include "engine/platform/gpu_probe.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace ink {
namespace {

bool HasRenderNode() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

// Asks the X server for its direct-rendering extensions through libX11, loaded for the question
// (SDL's X11 video driver loads it anyway) so the game does not link against it.
bool XDisplayRendersDirectly(const char* display) {
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
  if (!x11) return false;
  using Open = void* (*)(const char*);
  using Query = int (*)(void*, const char*, int*, int*, int*);
  using Close = int (*)(void*);
  auto open = reinterpret_cast<Open>(dlsym(x11, "XOpenDisplay"));
  auto query = reinterpret_cast<Query>(dlsym(x11, "XQueryExtension"));
  auto close = reinterpret_cast<Close>(dlsym(x11, "XCloseDisplay"));
  bool direct = false;
  if (open && query && close)
    if (void* dpy = open(display)) {
      int op = 0, event = 0, error = 0;
      direct = query(dpy, "DRI3", &op, &event, &error) || query(dpy, "DRI2", &op, &event, &error);
      close(dpy);
    }
  dlclose(x11);
  return direct;
}

}  // namespace

bool ParseDrawingChoice(std::string_view text, DrawingChoice& out) {
  if (text == "auto") return out = DrawingChoice::Auto, true;
  if (text == "software") return out = DrawingChoice::Software, true;
  if (text == "gpu") return out = DrawingChoice::Gpu, true;
  return false;
}

bool HardwareGpuAvailable() {
  if (!HasRenderNode()) return false;
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0')
    return false;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x = std::getenv("DISPLAY");
  if (wayland && *wayland) return true;  // a Wayland compositor renders directly on the node
  return x && *x && XDisplayRendersDirectly(x);
}

bool DrawsOnGpu(DrawingChoice choice, bool headless, bool screenshot, bool hardwareGpu) {
  if (headless || screenshot) return false;
  if (choice == DrawingChoice::Auto) return hardwareGpu;
  return choice == DrawingChoice::Gpu;
}

}  // namespace ink
