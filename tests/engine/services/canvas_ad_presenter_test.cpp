// The windowed placeholder ad screens: what they show and what their buttons report.

#include "engine/services/canvas_ad_presenter.h"

#include <gtest/gtest.h>

#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_text.h"
#include "engine/canvas/localization.h"
#include "engine/services/ads_client.h"
#include "support/world_fixture.h"

namespace ink::services {
namespace {

// Each test takes an ad through the same path: it is loaded through the client, shown by the
// presenter, and ended or rewarded by clicking the buttons of the screen. The fixture keeps the
// presenter it hands to the client, which is how a test reaches the open screen. Button reports
// arrive within the click, while removed objects are gone only after a further frame, so the calls
// to Frames are part of what is tested.
class CanvasAdPresenterTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CallRecorder::SetLogPath("-");
    Localization::Reset();
    Localization::LoadFolder(std::string(INKGUARD_DATA_DIR) + "/localization");
    Localization::SetLanguage("en");
    presenter = std::make_shared<CanvasAdPresenter>();
    ads.SetPresenter(presenter);
  }
  // The callback writes to a local by reference, so the load has to end within the single frame
  // run here. If it reports an error instead, the result is null.
  std::shared_ptr<FullScreenAd> Loaded(AdFormat format) {
    std::shared_ptr<FullScreenAd> out;
    auto done = [&out](std::shared_ptr<FullScreenAd> ad, const AdError*) { out = ad; };
    if (format == AdFormat::Rewarded)
      ads.LoadRewardedAd("unit", {}, done);
    else
      ads.LoadInterstitialAd("unit", {}, done);
    Frames(1);
    return out;
  }
  // Needs an open screen. Null means that the object is absent or that it carries no button, so
  // the tests use it to prove a button is gone.
  CanvasButton* ButtonOf(const char* name) {
    SceneObject* b = presenter->Screen()->Find(std::string("Panel/") + name);
    return b ? b->GetComponent<CanvasButton>() : nullptr;
  }
  void TearDown() override {
    WorldTest::TearDown();
    // The loaded languages are static state, so the Portuguese texts of one test would otherwise
    // reach the next.
    Localization::Reset();
  }
  AdsClient ads;
  std::shared_ptr<CanvasAdPresenter> presenter;
};

TEST_F(CanvasAdPresenterTest, TheInterstitialScreenPaysOnShowAndTheCloseButtonEndsIt) {
  auto ad = Loaded(AdFormat::Interstitial);
  ASSERT_TRUE(ad);
  int paid = 0, closed = 0;
  ad->OnAdPaid = [&](const AdValue&) { ++paid; };
  ad->OnAdFullScreenContentClosed = [&] { ++closed; };
  ad->Show();
  // Held from before the close, so that the last check can see the reference turn false once the
  // screen is destroyed.
  Ref<SceneObject> screen = presenter->Screen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->Name(), "InterstitialBehaviour");
  EXPECT_EQ(ButtonOf("RewardButton"), nullptr);
  Frames(1);
  EXPECT_EQ(paid, 1);
  ButtonOf("CloseButton")->Click();
  EXPECT_EQ(closed, 1);
  Frames(1);
  EXPECT_FALSE(screen);
}

TEST_F(CanvasAdPresenterTest, TheRewardButtonReportsOneRewardSaysSoAndGoes) {
  auto ad = Loaded(AdFormat::Rewarded);
  int rewards = 0;
  ad->Show([&](const Reward&) { ++rewards; });
  ASSERT_EQ(presenter->Screen()->Name(), "RewardBehaviour");
  CanvasButton* reward = ButtonOf("RewardButton");
  reward->Click();
  reward->Click();  // a second click in the same frame, before the button is gone
  EXPECT_EQ(rewards, 1);
  auto* status = presenter->Screen()->Find("Panel/Status")->GetComponent<CanvasText>();
  EXPECT_EQ(status->GetText(), "Reward earned");
  Frames(1);
  EXPECT_EQ(ButtonOf("RewardButton"), nullptr) << "only Close is left";
  EXPECT_NE(ButtonOf("CloseButton"), nullptr);
}

TEST_F(CanvasAdPresenterTest, TheScreenSpeaksTheCurrentLanguage) {
  Localization::LoadText(R"({"language": "pt", "name": "Português", "strings": {
      "ad_rewarded": "Anúncio premiado", "ad_get_reward": "Pegar prêmio",
      "ad_reward_earned": "Prêmio ganho", "ad_close": "Fechar"}})",
                         "pt.json");
  ASSERT_TRUE(Localization::SetLanguage("pt"));
  auto ad = Loaded(AdFormat::Rewarded);
  ad->Show([](const Reward&) {});
  // Reads the screen anew on each call, so the same helper sees the status text change after the
  // click. The path must exist, as nothing here checks for null.
  auto text = [&](const std::string& path) {
    return presenter->Screen()->Find("Panel/" + path)->GetComponent<CanvasText>()->GetText();
  };
  EXPECT_EQ(text("Title"), "Anúncio premiado");
  EXPECT_EQ(text("RewardButton/Label"), "Pegar prêmio");
  EXPECT_EQ(text("CloseButton/Label"), "Fechar");
  ButtonOf("RewardButton")->Click();
  EXPECT_EQ(text("Status"), "Prêmio ganho");
}

TEST_F(CanvasAdPresenterTest, ClosingWithoutTheRewardReportsNone) {
  auto ad = Loaded(AdFormat::Rewarded);
  int rewards = 0, closed = 0;
  ad->OnAdFullScreenContentClosed = [&] { ++closed; };
  ad->Show([&](const Reward&) { ++rewards; });
  ButtonOf("CloseButton")->Click();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace ink::services
