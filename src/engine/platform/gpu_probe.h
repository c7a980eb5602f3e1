#pragma once
// Which renderer a window draws with. SDL's accelerated renderer pays off only on a hardware
// GPU; a software OpenGL (Mesa's llvmpipe, what a machine without a GPU and Xvfb offer) is
// slower to start and far heavier than SDL's own software renderer. The probe decides without
// loading any GL driver.

#include <string>
#include <string_view>

namespace ink {

enum class DrawingChoice { Auto, Software, Gpu };

/// "auto", "software" or "gpu" to a choice; false for anything else.
bool ParseDrawingChoice(std::string_view text, DrawingChoice& out);

/// Whether this machine can draw a window on a hardware GPU: a DRM render node exists, GL is
/// not forced into software (LIBGL_ALWAYS_SOFTWARE), and an X display, when one is used,
/// offers direct rendering (DRI2 or DRI3; Xvfb offers neither).
bool HardwareGpuAvailable();

/// Whether a run draws through the GPU: never headless or for a screenshot (those captures are
/// the same on every machine only through the software renderer), else as `choice` says, and
/// for Auto as `hardwareGpu` says.
bool DrawsOnGpu(DrawingChoice choice, bool headless, bool screenshot, bool hardwareGpu);

}  // namespace ink
