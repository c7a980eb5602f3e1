/*
 * Builds an ad screen from ordinary canvas objects and turns clicks on its buttons into reports on
 * the ad. Present creates the root, fills it through Part, Label and Button, and leaves the rest
 * to listeners. These hold the ad by shared pointer, so it stays alive while a button can still
 * report to it, and hold scene objects by Ref, which is tested before use because the object may
 * be gone by then.
 */
#include "engine/canvas/canvas_ad_presenter.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_image.h"
#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_text.h"
#include "engine/canvas/localization.h"
#include "engine/core/world.h"
#include "engine/services/ad_objects.h"

namespace ink::services {
namespace {

// A child placed by anchors over its parent (fractions of the parent's rect).
SceneObject* Part(SceneObject& parent, const char* name, Vec2 min, Vec2 max) {
  SceneObject* o = parent.GetWorld().CreateObject(name, &parent);
  auto* rect = o->AddComponent<RectTransform>();
  rect->anchorMin = min;
  rect->anchorMax = max;
  // With no size of its own the rect is exactly the area between the anchors: {0.25, 0.12} to
  // {0.75, 0.2} covers the middle half of the parent's width and 8% of its height.
  rect->sizeDelta = {0, 0};
  return o;
}

// Texts come from the localization like every other screen's (`key` in the current language).
CanvasText* Label(SceneObject& o, const std::string& key, float size) {
  auto* t = o.AddComponent<CanvasText>();
  t->fontSize = size;
  t->color = {1, 1, 1, 1};
  t->SetText(Localization::Get(key));
  return t;
}

CanvasButton* Button(SceneObject& parent, const char* name, const char* key, Vec2 min, Vec2 max) {
  SceneObject* o = Part(parent, name, min, max);
  o->AddComponent<CanvasImage>()->color = {0.25f, 0.5f, 0.9f, 1};
  // The label's text is no raycast target, so a pointer over it is left to the image behind, which
  // belongs to the button.
  Label(*Part(*o, "Label", {0, 0}, {1, 1}), key, 36);
  return o->AddComponent<CanvasButton>();
}

}  // namespace

void CanvasAdPresenter::Present(const std::shared_ptr<FullScreenAd>& ad,
                                const ShowSettings& answer) {
  World& world = World::Current();
  bool rewarded = ad->Format() == AdFormat::Rewarded;
  SceneObject* root = world.CreateObject(rewarded ? "RewardBehaviour" : "InterstitialBehaviour");
  world.DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  SceneObject* panel = Part(*root, "Panel", {0, 0}, {1, 1});
  panel->AddComponent<CanvasImage>()->color = {0.08f, 0.08f, 0.12f, 0.96f};
  // Sized for the longest language's texts with a margin on the narrowest (portrait) canvas.
  Label(*Part(*panel, "Title", {0.05f, 0.7f}, {0.95f, 0.85f}),
        rewarded ? "ad_rewarded" : "ad_interstitial", 56);
  CanvasText* status = Label(*Part(*panel, "Status", {0.05f, 0.5f}, {0.95f, 0.65f}),
                             rewarded ? "ad_watch" : "ad_simulated", 30);
  Ref<SceneObject> screen = root;
  screen_ = root;
  Button(*panel, "CloseButton", "ad_close", {0.25f, 0.12f}, {0.75f, 0.2f})
      ->onClick.AddListener([ad, screen](const Value&) {
        if (screen) screen->GetWorld().Destroy(screen.Get());
        ad->ReportClosed();
      });
  if (rewarded) {
    Ref<CanvasText> statusRef = status;
    auto earned = std::make_shared<bool>(false);  // one reward per show
    CanvasButton* reward =
        Button(*panel, "RewardButton", "ad_get_reward", {0.25f, 0.28f}, {0.75f, 0.36f});
    Ref<SceneObject> rewardObject = &reward->Object();
    // Once earned the reward cannot be taken again: its button goes, only Close is left.
    reward->onClick.AddListener([ad, statusRef, earned, rewardObject](const Value&) {
      // Destroying the button is deferred, so another click can still arrive before it goes; the
      // shared flag lets only the first one report.
      if (*earned) return;
      *earned = true;
      ad->ReportReward();
      if (statusRef) statusRef->SetText(Localization::Get("ad_reward_earned"));
      if (rewardObject) rewardObject->GetWorld().Destroy(rewardObject.Get());
    });
  }
  if (answer.paid) {
    long long micros = answer.paidMicros;
    // The ad may be destroyed during the frame's wait, hence the check; the amount is copied
    // because `answer` is only a reference to the caller's settings.
    RunAfterFrames(1, [ad, micros] {
      if (!ad->IsDestroyed()) ad->ReportPaid({micros, "USD", 1});
    });
  }
}

}  // namespace ink::services
