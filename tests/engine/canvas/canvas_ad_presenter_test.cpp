// The windowed placeholder ad screens: what they show and what their buttons report.

#include "engine/canvas/canvas_ad_presenter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/canvas/canvas_button.h"
#include "engine/canvas/canvas_text.h"
#include "engine/canvas/localization.h"
#include "engine/render/font.h"
#include "engine/render/screen.h"
#include "engine/services/ads_client.h"
#include "support/label_fit.h"
#include "support/world_fixture.h"

namespace ink::services {
namespace {

// Drives an AdsClient whose ads are shown by a CanvasAdPresenter, and checks both ends: the
// objects the presenter builds and the callbacks the ad fires. An ad is loaded first, then shown,
// and only then is there a screen to look into; its buttons are clicked directly instead of
// through the pointer. Callbacks of a click are checked at once, but the removal of objects only
// after another frame. The language is static state, so it is set again before each case. The
// second fixture adds a real font and the default screen size to measure the same screens' texts.
class CanvasAdPresenterTest : public test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CallRecorder::SetLogPath("-");
    Localization::LoadFolder(std::string(INKGUARD_DATA_DIR) + "/localization");
    Localization::SetLanguage("en");
    presenter = std::make_shared<CanvasAdPresenter>();
    ads.SetPresenter(presenter);
  }
  // The load answers through `done`, which writes to the local `out`, so the answer has to come
  // within the single frame run here. Returns null when no ad arrived by then.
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
  // Null when the panel has no such object or the object has no CanvasButton, so the same lookup
  // also proves that a button is absent. The ad must be showing, as the screen is used unchecked.
  CanvasButton* ButtonOf(const char* name) {
    SceneObject* b = presenter->Screen()->Find(std::string("Panel/") + name);
    return b ? b->GetComponent<CanvasButton>() : nullptr;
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
  // A Ref turns false once its object is destroyed, which the last check relies on; a raw pointer
  // would dangle there.
  Ref<SceneObject> screen = presenter->Screen();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->Name(), "InterstitialBehaviour");
  EXPECT_EQ(ButtonOf("RewardButton"), nullptr);
  Frames(1);
  EXPECT_EQ(paid, 1);
  ButtonOf("CloseButton")->Click();
  EXPECT_EQ(closed, 1);
  // The close is reported inside Click, while the screen object itself goes only with the next
  // frame.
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
  // The used button is removed by the frame, not by the click, which is why a second click could
  // still reach it above.
  Frames(1);
  EXPECT_EQ(ButtonOf("RewardButton"), nullptr) << "only Close is left";
  EXPECT_NE(ButtonOf("CloseButton"), nullptr);
}

TEST_F(CanvasAdPresenterTest, TheScreenSpeaksTheCurrentLanguage) {
  // Loaded after the shipped folder, so the texts expected below are the ones given here, whatever
  // the shipped Portuguese says.
  Localization::LoadText(R"({"language": "pt", "name": "Português", "strings": {
      "ad_rewarded": "Anúncio premiado", "ad_get_reward": "Pegar prêmio",
      "ad_reward_earned": "Prêmio ganho", "ad_close": "Fechar"}})",
                         "pt.json");
  ASSERT_TRUE(Localization::SetLanguage("pt"));
  auto ad = Loaded(AdFormat::Rewarded);
  ad->Show([](const Reward&) {});
  // Looks the label up at each call, so the status read after the click is the current one.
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

// `name` becomes the suffix of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct FitCase {
  const char* name;
  const char* language;
  AdFormat format;
};

// GoogleTest finds this by the argument's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

// Every text of the screen, in the shipped language, against the box the layout gives it; the
// rewarded screen is measured again once its status line says the reward was earned.
class CanvasAdPresenterFit : public CanvasAdPresenterTest,
                             public ::testing::WithParamInterface<FitCase> {
 protected:
  void SetUp() override {
    CanvasAdPresenterTest::SetUp();
    // The reference portrait screen: the narrowest canvas the scaler makes.
    Screen::width = Screen::kDefaultWidth;
    Screen::height = Screen::kDefaultHeight;
    Font::SetPath(Font::kDefaultPath);
  }
  // The font is shut down before the world goes, the reverse of the order in SetUp.
  void TearDown() override {
    Font::Shutdown();
    CanvasAdPresenterTest::TearDown();
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The count at the end
  // keeps a screen without texts from passing with nothing measured.
  void ExpectEveryTextFits(const char* when) {
    int measured = 0;
    for (CanvasText* t : presenter->Screen()->GetComponentsInChildren<CanvasText>()) {
      Rect box;
      float scale = 1;
      ASSERT_TRUE(t->LaidOut(box, scale)) << t->Object().Name() << " was not laid out";
      // The font size is brought to the scale the layout reports for this text, then compared with
      // the box; an empty string means that it fits.
      EXPECT_EQ(::test::LabelMisfit(t->GetText(), t->fontSize * scale, box.width, box.height), "")
          << when << ": " << t->Object().Parent()->Name() << "/" << t->Object().Name();
      ++measured;
    }
    EXPECT_GE(measured, 3) << when << ": the title, the status line and a button's label";
  }
};

TEST_P(CanvasAdPresenterFit, EveryTextFitsItsBoxWithAMargin) {
  if (!Font::Available()) GTEST_SKIP() << "the font is not installed";
  ASSERT_TRUE(Localization::SetLanguage(GetParam().language));
  auto ad = Loaded(GetParam().format);
  if (GetParam().format == AdFormat::Rewarded)
    ad->Show([](const Reward&) {});
  else
    ad->Show();
  // The boxes exist only after a frame has laid the new screen out.
  Frames(1);
  ExpectEveryTextFits("shown");
  // An interstitial has no reward button, so the lookup below would give null.
  if (GetParam().format != AdFormat::Rewarded) return;
  ButtonOf("RewardButton")->Click();
  // The click changes the status text and drops a button; this frame lays out what is left before
  // it is measured again.
  Frames(1);
  ExpectEveryTextFits("after the reward");
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasAdPresenterFit,
                         ::testing::Values(FitCase{"RewardedEn", "en", AdFormat::Rewarded},
                                           FitCase{"RewardedPt", "pt", AdFormat::Rewarded},
                                           FitCase{"InterstitialEn", "en", AdFormat::Interstitial},
                                           FitCase{"InterstitialPt", "pt", AdFormat::Interstitial}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink::services
