#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/png_codec.h"
#include "engine/render/screen_capture.h"
#include "engine/render/software_renderer.h"

namespace ink {

void RenderSystem::DrawWorld(Renderer& renderer, const Camera& camera) {
  std::vector<Drawable*> list;
  for (Drawable* d : camera.Object().GetWorld().FindAll<Drawable>())
    if (d->IsActiveAndEnabled()) list.push_back(d);
  // FindAll keeps creation order, so the stable sort leaves ties in creation order.
  std::stable_sort(list.begin(), list.end(), [](const Drawable* a, const Drawable* b) {
    if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
    return a->sortingOrder < b->sortingOrder;
  });
  renderer.Clear(camera.backgroundColor);
  for (const Drawable* d : list) d->Draw(renderer, camera);
}

void RenderSystem::RenderTargets(const std::vector<Camera*>& cameras) {
  for (Camera* c : cameras) {
    if (!c->IsActiveAndEnabled() || !c->TargetTexture()) continue;
    RenderTexture& tex = *c->TargetTexture();
    SoftwareRenderer offscreen(tex.width, tex.height);
    if (!offscreen.Valid()) continue;
    DrawWorld(offscreen, *c);
    offscreen.ReadPixels(tex.image);
    tex.renderedFrames++;
  }
}

// The camera that draws the screen: the main one (see Camera::Main) unless it draws into a
// texture, then the first active camera that draws the screen.
Camera* RenderSystem::ScreenCamera(const std::vector<Camera*>& cameras) {
  Camera* main = nullptr;
  for (Camera* c : cameras) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->Object().Tag() == "MainCamera") {
      main = c;
      break;
    }
    if (!main) main = c;
  }
  if (!main || !main->TargetTexture()) return main;
  for (Camera* c : cameras)
    if (c->IsActiveAndEnabled() && !c->TargetTexture()) return c;
  return nullptr;
}

void RenderSystem::Render() {
  // One look through the world for its cameras a frame: it walks every component.
  std::vector<Camera*> cameras;
  if (World::HasCurrent()) cameras = World::Current().FindAll<Camera>();
  RenderTargets(cameras);
  if (drawOnlyForCaptures && !ScreenCapture::HasPending()) return;
  if (Camera* main = ScreenCamera(cameras))
    DrawWorld(renderer_, *main);
  else
    renderer_.Clear({0, 0, 0, 1});
  auto overlays = overlays_;  // an overlay may add or remove overlays
  for (auto& [id, draw] : overlays) draw(renderer_);
  framesDrawn_++;
  WriteCaptures();
  if (onFrameDrawn) onFrameDrawn();
}

void RenderSystem::WriteCaptures() {
  std::vector<std::string> paths = ScreenCapture::TakePending();
  if (paths.empty()) return;
  Image pixels;
  if (!renderer_.ReadPixels(pixels)) {
    for (const std::string& p : paths)
      Log::Warning("[Render] no capture written to " + p + ": this run draws nothing");
    return;
  }
  for (const std::string& p : paths) {
    std::string error;
    if (WritePngFile(p, pixels, error))
      written_.push_back(p);
    else
      Log::Error("[Render] capture failed: " + error);
  }
}

int RenderSystem::AddOverlay(std::function<void(Renderer&)> draw) {
  overlays_.emplace_back(nextOverlay_, std::move(draw));
  return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](auto& o) { return o.first == id; });
}

}  // namespace ink
