/*
 * Sets up one run of the game and drives its frames. Start picks a window or headless mode, then a
 * GPU or software renderer, and registers input and rendering with the world; it must succeed
 * before Run, which uses the input system unchecked. Run steps the world with a fixed frame time,
 * and the render system calls back into Present to show a drawn picture. The destructor takes the
 * systems out of the world before their owners free them.
 */
#include "engine/platform/app_runner.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/pointer_script.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/window.h"
#include "engine/render/font.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/software_renderer.h"

namespace ink {

namespace {
constexpr long long kFallbackFrames = 600;  // a headless run without a count still ends
}  // namespace

AppRunner::AppRunner(World& world) : world_(world) {}

AppRunner::~AppRunner() {
  if (render_) world_.RemoveSystem(render_.get());
  if (input_) world_.RemoveSystem(input_.get());
  gpu_.reset();  // its textures belong to the window's renderer
  window_.reset();
  Font::Shutdown();
  if (sdlStarted_) SDL_Quit();
}

bool AppRunner::Start(const RunSettings& settings, std::string& error) {
  settings_ = settings;
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return error = SDL_GetError(), false;
  sdlStarted_ = true;
  headless_ = settings.headless;
  if (!headless_) {
    bool screenshot = !settings.screenshotPath.empty();
    // The hardware probe comes last in the && chain, so it runs only for Auto without a
    // screenshot, the one case here whose answer depends on it.
    bool gpu = ink::DrawsOnGpu(
        settings.drawing, false, screenshot,
        settings.drawing == DrawingChoice::Auto && !screenshot && HardwareGpuAvailable());
    window_ = std::make_unique<Window>();
    std::string why;
    if (!window_->Open(settings.title, Screen::width, Screen::height, why, gpu)) {
      // A window that cannot open does not fail the start: the run goes on headless, with the
      // frame limit and software drawing that follow from it.
      window_.reset();
      headless_ = true;
      Log::Warning("[App] " + why + "; running headless");
    }
  }
  if (headless_ && settings_.frames < 0) settings_.frames = kFallbackFrames;
  // This asks what the window really got, not what was requested, since an accelerated request can
  // end in a software window.
  if (window_ && window_->Accelerated()) {
    gpu_ = std::make_unique<SdlRenderer>(window_->Accelerated(), Screen::width, Screen::height);
    render_ = std::make_unique<RenderSystem>(*gpu_);
  } else {
    software_ = std::make_unique<SoftwareRenderer>(Screen::width, Screen::height);
    if (!software_->Valid()) return error = "cannot make the drawing surface", false;
    render_ = std::make_unique<RenderSystem>(*software_);
  }
  // Headless runs draw only the frames someone captures: drawing changes nothing in the game.
  render_->drawOnlyForCaptures = headless_;
  input_ = std::make_unique<InputSystem>();
  if (!headless_) {
    sdlInput_ = std::make_unique<SdlInput>();
    input_->AddSource(sdlInput_.get());
  }
  if (!settings.pointerScript.empty()) {
    script_ = std::make_unique<PointerScript>(PointerScript::Load(settings.pointerScript));
    input_->AddSource(script_.get());
  }
  // Example: 120 frames and no chosen screenshot frame capture frame 120; an endless run captures
  // frame 60. A headless run without a count already has 600 here, so it captures frame 600.
  if (!settings_.screenshotPath.empty() && settings_.screenshotFrame < 0)
    settings_.screenshotFrame = settings_.frames > 0 ? settings_.frames : 60;
  // A limited run is lengthened to reach its capture: 10 frames with a screenshot at frame 30
  // become 30 frames.
  if (settings_.frames >= 0 && settings_.screenshotFrame > settings_.frames)
    settings_.frames = settings_.screenshotFrame;
  world_.AddSystem(input_.get());
  world_.AddSystem(render_.get());
  render_->onFrameDrawn = [this] { Present(); };
  return true;
}

void AppRunner::Present() {
  if (!window_) return;
  if (gpu_) {
    gpu_->Flush();
    window_->PresentView();
  } else {
    window_->Present(*software_);
  }
}

void AppRunner::WaitForNextFrame(unsigned long long frameStartMs) const {
  if (headless_) return;
  // The budget is cut to whole milliseconds: 1/60 s gives 16, so a frame that took 5 ms waits 11.
  // The comparison below also keeps the unsigned subtraction from wrapping after a slow frame.
  unsigned long long budget = static_cast<unsigned long long>(settings_.frameTime * 1000.0f);
  unsigned long long spent = SDL_GetTicks64() - frameStartMs;
  if (spent < budget) SDL_Delay(static_cast<Uint32>(budget - spent));
}

long long AppRunner::Run() {
  long long count = 0;
  while (settings_.frames < 0 || count < settings_.frames) {
    unsigned long long start = SDL_GetTicks64();
    // Frames are numbered from 1 while count holds those finished, hence the + 1. The capture is
    // requested before the frame that it should show.
    if (count + 1 == settings_.screenshotFrame)
      ScreenCapture::CaptureScreenshot(settings_.screenshotPath);
    world_.Frame(settings_.frameTime);
    ++count;
    // The hook comes before both exit checks, so it also runs after the last frame.
    if (betweenFrames_) betweenFrames_();
    if (input_->QuitRequested()) break;
    if (settings_.frames >= 0 && count >= settings_.frames) break;  // no pause after the last
    WaitForNextFrame(start);
  }
  return count;
}

}  // namespace ink
