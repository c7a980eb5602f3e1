// inkguard: loads the game's data, builds the first scene and runs the frame loop, in a window
// or headless.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_session.h"
#include "app/game_data.h"
#include "app/headless_runner.h"
#include "app/options.h"
#include "app/save_folder.h"
#include "engine/canvas/canvas_ad_presenter.h"
#include "engine/core/log.h"
#include "engine/data/data_loader.h"
#include "engine/platform/demo_scene.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/services/service_clients.h"

namespace {

std::string UserDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/inkguard";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/inkguard";
  return ".";
}

int Run(const inkguard::Options& opt) {
  if (opt.headless && opt.level > 0) return inkguard::RunLevelHeadless(inkguard::LevelRunFrom(opt));
  inkguard::AppSession session(opt.saveDir.empty() ? UserDataFolder() : opt.saveDir);
  inkguard::SaveFolder::Make(session.world.dataFolder);
  ink::Sprite::folder = opt.dataDir + "/sprites";

  ink::RunSettings run;
  run.headless = opt.headless;
  run.frames = opt.frames;
  run.screenshotPath = opt.screenshot;
  run.screenshotFrame = opt.atFrame;
  run.pointerScript = opt.stroke;
  run.drawing = opt.drawing;
  std::string error;
  if (!session.Start(run, opt.dataDir, error)) {
    std::fprintf(stderr, "inkguard: %s\n", error.c_str());
    return 1;
  }
  // Sound plays and the simulated ads show their placeholder screens only in a window;
  // headless runs record what would have played, and ads answer by their settings. The sound
  // driver opens while the game's data and scene load, so neither the first frame nor a quick
  // exit waits for it: without a sound server SDL's ALSA driver can take 100 ms to give up.
  ink::AppRunner& runner = session.runner;
  if (!runner.Headless()) {
    session.audio->OpenDeviceInBackground();
    ink::services::Services().ads.SetPresenter(
        std::make_shared<ink::services::CanvasAdPresenter>());
  }
  if (!opt.testScene) {  // the test scene is built in code and needs none of the game's data
    inkguard::LoadGameData(opt.dataDir, session.db);
  }
  if (opt.testScene)
    ink::BuildDemoScene(session.world, session.db, &runner.Rendering());
  else
    ink::DataLoader::LoadScene(session.world, opt.dataDir, opt.scene);
  runner.Run();
  for (const std::string& path : runner.Rendering().WrittenCaptures())
    ink::Log::Info("[App] screenshot written to " + path);
  if (!opt.screenshot.empty() && runner.Rendering().WrittenCaptures().empty()) {
    std::fprintf(stderr, "inkguard: the screenshot %s was not written\n", opt.screenshot.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  inkguard::Options opt;
  std::string error;
  if (!inkguard::ParseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "inkguard: %s\n%s", error.c_str(), inkguard::Usage().c_str());
    return 2;
  }
  if (opt.help) {
    std::fputs(inkguard::Usage().c_str(), stdout);
    return 0;
  }
  try {
    return Run(opt);
  } catch (const ink::DataError& e) {
    std::fprintf(stderr, "inkguard: bad data: %s\n", e.what());
    return 3;
  } catch (const inkguard::SaveFolderError& e) {
    std::fprintf(stderr, "inkguard: %s\n", e.what());
    return 3;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "inkguard: %s\n", e.what());
    return 1;
  }
}
